#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::sales {

// The family of a document: its predecessors along auf_ndach and every document made from a
// member, ids ascending. Each document is visited once, so a cycle in the links ends.
std::vector<qint64> suche_auftraege(db::Database& database, qint64 naufid);

// `getvalue`: field `feld` of the document of kind `nstatus` in the family of `naufid` (the one
// with the lowest id when there are several), for example auf_cfaufnr of the order. The field's
// empty value when the family has no document of that kind. A name that is no field of auftrag
// is reported and gives a null value; no text from outside reaches the SQL unchecked.
db::Value getvalue(db::DataSession& session, qint64 naufid, int nstatus, const QString& feld);

}  // namespace mivo::sales
