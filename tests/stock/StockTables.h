#pragma once

#include "platform/db/Database.h"

namespace mivo::test {

// Creates, in an empty database, the tables the stock routines read and write, with their
// indexes as the schema declares them, plus the tables of the commit hooks; makes the
// registry the database's catalog. The whole schema would cost every run hundreds of tables.
void createStockTables(db::Database& database);
// Empties them again (rows and deletion marks).
void clearStockTables(db::Database& database);

}  // namespace mivo::test
