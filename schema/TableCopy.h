#pragma once

#include "platform/db/Database.h"
#include "schema/Registry.h"

#include <QString>

namespace mivo::schema {

// Copies every row of a registry table from one tenant database to another (for instance a
// SQLite tenant into its new PostgreSQL database), deleted rows and row versions included,
// replacing the rows the target held, in one transaction of the target. Columns that only one
// side has are left out. Returns the number of rows copied; throws on failure, leaving the
// target as it was.
qint64 importTable(db::Database& from, db::Database& to, const QString& table,
                   const Registry& registry = Registry::instance());

// Copies a whole tenant: brings the target to the registry first (a new, empty target gets
// every table), then copies every registry table the source holds. Returns the rows copied.
qint64 copyTenant(db::Database& from, db::Database& to, const Registry& registry = Registry::instance());

// A value as the program sees it, from what an engine stored for a field type (SQLite keeps
// dates as text and logicals as 0/1).
QVariant programValue(db::Engine engine, db::FieldType type, const QVariant& stored);

}  // namespace mivo::schema
