#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/TableMeta.h"

#include <QString>

namespace mivo::db {

class Database;

// A table laid out by the storage conventions: every column NOT NULL with its type's empty
// value as default, the key, row_version and row_deleted. The schema engine renders the
// real DDL; this serves tests, benchmarks and tools.
QString columnType(Engine engine, const FieldMeta& field);
QString emptyDefaultLiteral(Engine engine, const FieldMeta& field);
// True when a default expression as the engine's catalog shows it (SQLite: as written in the
// DDL; PostgreSQL: pg_get_expr, with its casts) is the field's empty default.
bool isEmptyDefault(Engine engine, const FieldMeta& field, const QString& expression);
// True when a default expression as the catalog shows it is the given literal.
bool sameDefault(Engine engine, const QString& expression, const QString& literal);
void createTableFromMeta(Database& db, const TableMeta& table);

}  // namespace mivo::db
