#pragma once

#include <functional>

namespace mivo::db {

class Database;

// Runs `create`, which sets up objects every connection may set up on first use (tables,
// indexes, functions of the engine itself). PostgreSQL's IF NOT EXISTS and OR REPLACE do not
// hold against a second session creating the same object at the same moment (a duplicate key
// in its catalogs), so there the statements run in one transaction under a transaction-scoped
// advisory lock: the second session waits and then finds the objects made. SQLite serialises
// writers itself.
void createShared(Database& db, const std::function<void()>& create);

}  // namespace mivo::db
