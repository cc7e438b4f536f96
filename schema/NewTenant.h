#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/Database.h"
#include "schema/Registry.h"

namespace mivo::schema {

// Fills an empty tenant database with every table the registry knows, their indexes and
// default rows, and stamps it. Refuses a database that already holds tables. Throws
// std::runtime_error with a German message on failure. This is the function to register as
// the frame's TenantDatabaseCreator.
void createTenantSchema(db::Database& db, const Registry& registry = Registry::instance());

// A new tenant: the SQLite file (created, or an existing empty one) or an existing, empty
// PostgreSQL database. An existing file that holds tables or is no SQLite database is refused
// without being touched (std::runtime_error). A SQLite file made here is removed again when
// the creation fails.
void createTenantDatabase(const db::ConnectionInfo& info, const Registry& registry = Registry::instance());

}  // namespace mivo::schema
