#pragma once

#include "platform/db/ConnectionInfo.h"

#include <QString>

#include <functional>
#include <memory>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

inline const QString kTenantDatabaseFile = QStringLiteral("mivo.db");
// Its presence in a tenant folder means the tenant lives in PostgreSQL.
inline const QString kServerConfigFile = QStringLiteral("mivosql.cfg");

// The table every tenant holds: the schema engine's stamp, written when a tenant is made or
// brought up to date. A database without it is not a tenant.
inline const QString kTenantStampTable = QStringLiteral("sys_schema");

// Fills a newly created, empty tenant database. The schema registers the creation of all
// tables here; until then a new tenant database stays empty.
using TenantDatabaseCreator = std::function<void(db::Database&)>;
void setTenantDatabaseCreator(TenantDatabaseCreator creator);
const TenantDatabaseCreator& tenantDatabaseCreator();

// What the demo tenant holds beyond a new tenant's start: a sample firm, so that a first print
// reads as a letter. Run once, when the program makes the demo tenant on its first start, with
// the tenant's folder (where its own settings file may go).
using DemoTenantFiller = std::function<void(db::Database&, const QString& folder)>;
void setDemoTenantFiller(DemoTenantFiller filler);

// True when the folder holds a tenant database (the SQLite file or the server configuration).
bool holdsDatabase(const QString& folder);

// Where the tenant of a folder lives. The server configuration names Server, Port, Database
// and User in section [Connection]; the password comes from the client's password file or
// environment, never from the configuration. False with a German message when unusable.
bool tenantConnection(const QString& folder, db::ConnectionInfo& info, QString& message);

// Opens an existing tenant database. What is not a tenant (a missing or empty file, a file that
// is no SQLite database or is damaged, a database without the tenant's tables) is refused
// without being changed: no journal switch, no table, no row. Null with a German message that
// names the database and what to do when refused or not reachable.
std::unique_ptr<db::Database> openExistingTenant(const db::ConnectionInfo& info, QString& message);

// A tenant name as it may appear in "daten.<name>": letters, digits, "_" and "-".
bool isValidTenantName(const QString& name);
// "daten" for an empty name, else "daten.<name>".
QString tenantFolderName(const QString& name);

struct NewTenantResult {
    bool ok = false;
    QString folder;
    QString message;  // German, for the user
};

// Creates `<parent>/daten[.<name>]` with a new SQLite tenant database. An existing tenant is
// never touched; a failed creation leaves no database behind.
// `demo`: the demo tenant, filled with the sample data after the tables.
NewTenantResult createTenantFolder(const QString& parent, const QString& name, bool demo = false);

}  // namespace mivo::frame
