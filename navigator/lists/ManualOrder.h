#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// Whether a list of this type is ordered by hand through its `sortierung` column: the day
// plans (41) and the week planning (40).
bool hasManualOrder(int typeCode);

// Writes the new `sortierung` values of a manual reorder (entry id, value) into the day plans
// or the week planning, in one commit with the standard hooks. Empty on success, else the
// German reason; nothing is written then.
QString writeManualOrder(db::Database& db, int typeCode, const std::vector<std::pair<qint64, int>>& changes, int userId);

}  // namespace mivo::navigator::lists
