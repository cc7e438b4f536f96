#pragma once

struct sqlite3;

namespace mivo::db {

// Exact decimal arithmetic for SQLite, whose REAL columns compute in binary: mivo_add,
// mivo_sub, mivo_mul and mivo_div take INTEGER, REAL (as it reads with 15 significant
// digits) or numeric TEXT and compute as db::Decimal does; the result is an INTEGER when
// whole, else the nearest REAL. NULL in gives NULL; a zero divisor gives NULL (no row, as
// NULLIF on PostgreSQL); an overflow is an SQL error. Called by registerSqliteFunctions().
void registerSqliteDecimal(sqlite3* db);

}  // namespace mivo::db
