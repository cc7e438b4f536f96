#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockSettings.h"

#include <QString>

#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::stock {

// One counted position (a row of `curbestand`); the last four only with the revised production.
struct CountedPosition {
    qint64 adtId = 0;
    db::Decimal nmenge, ngefertigt;
    qint64 aufId = 0;
    bool lprod = false;
    bool lprodstu = false;
    QString npos;
    db::Decimal ngeliefert, nprodmenge;
};

// Recomputes the open-order quantities of one article: bound in open sales orders
// (art_naufbest), in production (art_nprod), the production requirement (art_nprodbedarf) and
// requested in open stock requests (art_nreserviert); writes only the fields that changed (the
// production requirement always), through the commit pipeline in one transaction. With `linfo`
// it changes nothing and answers the positions it counts. `lsubitem` is accepted, without effect.
std::vector<CountedPosition> auftragsbestand(db::Database& database, int userId, const OpenOrderSettings& settings,
                                             qint64 nartid, bool lsubitem = false, bool linfo = false);
// The same through a session with the saving user's standard commit steps, for a routine that
// recomputes many articles one after another.
std::vector<CountedPosition> auftragsbestand(db::DataSession& session, const OpenOrderSettings& settings, qint64 nartid,
                                             bool lsubitem = false, bool linfo = false);

}  // namespace mivo::stock
