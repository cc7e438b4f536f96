#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <vector>

namespace mivo::schema {

// What a tenant database really holds, read from the engine's catalogue (never from captions
// or stamps), so that a column missing behind the registry's back is still found.
struct ColumnInfo {
    QString name;
    QString type;  // lower case, blanks removed: "text", "integer", "varchar(30)", "numeric(10,2)", "timestamp(0)"
    bool notNull = false;
    QString defaultValue;  // as the engine reports it
    bool primaryKey = false;
};

struct IndexInfo {
    QString name;
    QString definition;  // the statement that made it, as this program wrote it (empty when unknown)
    bool unique = false;
};

std::vector<ColumnInfo> tableColumns(db::Database& db, const QString& table);
const ColumnInfo* findColumn(const std::vector<ColumnInfo>& columns, const QString& name);
// Indexes of a table, primary key excluded.
std::vector<IndexInfo> tableIndexes(db::Database& db, const QString& table);
// Every table of the tenant's schema.
QStringList tableNames(db::Database& db);

}  // namespace mivo::schema
