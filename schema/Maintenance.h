#pragma once

#include "platform/db/Database.h"
#include "schema/Registry.h"

#include <QString>
#include <QStringList>

namespace mivo::schema {

// Reorganisation of the data: rows marked deleted are removed for good, one transaction per
// table. Returns the number of rows removed. Recycle-bin rows that pointed to them stay, as
// the bin keeps its history. The highest key removed raises the table's key mark in the same
// transaction, so it is never drawn again; without the mark table (a database not yet
// updated) nothing is removed and std::runtime_error says why.
qint64 purgeDeletedRows(db::Database& db, const Registry& registry = Registry::instance());

// Rebuilds the indexes of one table, or of all registry tables when table is empty.
void rebuildIndexes(db::Database& db, const QString& table = {}, const Registry& registry = Registry::instance());

// Gives free space back and refreshes the planner's statistics (SQLite VACUUM and ANALYZE,
// PostgreSQL VACUUM ANALYZE). Must run outside a transaction.
void compact(db::Database& db);

// Per-workstation check before a new program version first runs: the database drivers the
// program needs. Returns "Achtung! <name> fehlt" for the first one missing, else "".
QString missingDriverMessage(const QStringList& drivers = {QStringLiteral("QSQLITE"), QStringLiteral("QPSQL")});

}  // namespace mivo::schema
