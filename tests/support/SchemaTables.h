#pragma once

#include <QStringList>
#include <QVariantMap>

#include <initializer_list>

namespace mivo::db {
class Database;
}

namespace mivo::test {

// Creates the named tables as the schema declares them, indexes included, and makes the
// schema registry the database's catalog. A name the schema does not know fails the call.
void createSchemaTables(db::Database& database, const QStringList& tables);

inline void createSchemaTables(db::Database& database, std::initializer_list<const char*> tables) {
    QStringList names;
    for (const char* name : tables)
        names << QString::fromUtf8(name);
    createSchemaTables(database, names);
}

// Inserts one row with a key drawn for `keyField`; returns the key. For fixtures only: the
// program writes through the commit pipeline.
qint64 insertKeyedRow(db::Database& database, const QString& table, const QString& keyField, QVariantMap values);

}  // namespace mivo::test
