#pragma once

#include <QtGlobal>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// The family of a document: its predecessors along auf_ndach and every document made from a
// member, ids ascending. Each document is visited once, so a cycle in the links ends.
std::vector<qint64> suche_auftraege(db::Database& database, qint64 naufid);

}  // namespace mivo::sales
