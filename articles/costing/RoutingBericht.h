#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::report {
class Rows;
}

namespace mivo::articles::costing {

// One record of `curbericht`: a main set time of the article (with an existing step) for one
// sales position whose article it is.
struct RoutingBerichtZeile {
    QString kategorie, adrCmatch, aufCfaufnr, adtNpos, adtMpos, adtCkonr, adtCzgnr, arbeitsschritt, stuCartbez;
    qint64 pos = 0;
    db::Decimal adtNmenge, anzahl, te, tr, satz, satzIntern, satzTr, satzInternTr, te2, satz2, satz2Intern, lohn;
};
// The records: te and tr in hours r2(min/60), anzahl = q × position quantity,
// lohn = r2(anzahl × te × satz + tr × satz_tr) (no fall-back to the rate for Te).
std::vector<RoutingBerichtZeile> routingBericht(db::DataSession& session, qint64 artnid);
report::Rows routingBerichtZeilen(const std::vector<RoutingBerichtZeile>& zeilen);

// "Drucken" of the routing list: the records run as "reports\kalkulation5" with `npos` and
// `gesamt` (0).
void routingDrucken(db::DataSession& session, qint64 artnid, qint64 npos);

}  // namespace mivo::articles::costing
