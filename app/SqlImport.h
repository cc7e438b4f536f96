#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class Database;
}

namespace mivo::app {

// sqlimport: copies the SQLite tenant `source` into the empty PostgreSQL database that the
// server configuration (mivosql.cfg) of `targetFolder` names: every table and row with its
// key, row version and deletion mark, the number-range counters and key marks, and the keys
// the source had reserved, so that the copy never issues a key the source gave out; then reads
// every table back on both sides and compares. An unreachable or non-empty target, or a
// source that is not a SQLite tenant, is refused with a German message and nothing is
// written. Returns the process's exit code.
int sqlImport(const QString& sourceFolder, const QString& targetFolder);

// Differences between two tenants, table by table over the schema's tables (rows in key
// order, values as the program reads them); empty when every table reads back equal.
QStringList compareTenants(db::Database& a, db::Database& b);

}  // namespace mivo::app
