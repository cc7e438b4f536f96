#pragma once

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace mivo::schema {

// The engine's own bookkeeping in every tenant: which registry the tenant was last brought
// up to (sys_schema, one row) and which data migrations have run (sys_migration).
struct SchemaStamp {
    QString registryHash;
    int schemaVersion = 0;
    QString programVersion;
    QString updatedAt;  // yyyy-MM-dd HH:mm:ss
};

// The version of the update engine's conventions; bumped when the way tables are laid out
// changes, so that every tenant is reconciled again.
inline constexpr int kSchemaVersion = 1;

namespace stamp {

// Creates sys_schema and sys_migration when missing (and only then).
void ensureTables(db::Database& db);
std::optional<SchemaStamp> read(db::Database& db);
void write(db::Database& db, const QString& registryHash, const QString& programVersion);
// A migration is pending from the moment its cause (a created table, an added field, a seed)
// is committed until it has run; a pending one runs at the next opportunity.
bool migrationDone(db::Database& db, const QString& id);
bool migrationPending(db::Database& db, const QString& id);
void markMigrationPending(db::Database& db, const QString& id, const QString& programVersion);
void markMigrationDone(db::Database& db, const QString& id, const QString& programVersion);
// Forgets a migration, so that its cause may make it pending again (seeds of empty tables).
void forgetMigration(db::Database& db, const QString& id);

}  // namespace stamp
}  // namespace mivo::schema
