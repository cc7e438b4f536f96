#pragma once

#include "platform/db/Database.h"
#include "schema/Registry.h"

#include <QStringList>

namespace mivo::schema {

// Live rows that a unique index about to be made would refuse, found before it is made.
// For a table whose duplicates have one reading (every reader takes the first row by key, and
// sums the fields named for it over all of them), the first row of each group stays live, gets
// the others' summed fields added, and the others are marked deleted: they stay in the table,
// readable, and the index can be made. The result names every group, in German, one line each
// (at most 20, then how many more). A table without such a reading is left unchanged: throws,
// naming its duplicates, so that its step fails and the next run tries again.
QStringList settleDuplicates(db::Database& db, const TableSpec& table, const IndexSpec& index);

}  // namespace mivo::schema
