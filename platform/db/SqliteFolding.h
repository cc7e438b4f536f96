#pragma once

#include <QSqlDatabase>

namespace mivo::db {

// Adds to an SQLite connection the functions that rendered conditions call, so that SQL
// selects the rows C++ selects: the case mappings of TextMatch.h (mivo_lower, mivo_upper,
// mivo_fold) and exact decimal arithmetic (mivo_add, mivo_sub, mivo_mul, mivo_div, see
// SqliteDecimal.h). Throws DbError when the connection is no SQLite connection.
void registerSqliteFunctions(const QSqlDatabase& connection);

}  // namespace mivo::db
