#include "tests/support/SchemaTables.h"

#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"

#include <stdexcept>

namespace mivo::test {

void createSchemaTables(db::Database& database, const QStringList& tables) {
    const schema::Registry& registry = schema::Registry::instance();
    for (const QString& name : tables) {
        const schema::TableSpec* spec = registry.spec(name);
        if (!spec)
            throw std::runtime_error("table not in the schema: " + name.toStdString());
        database.exec(schema::ddl::createTable(database.engine(), *spec));
        for (const schema::IndexSpec& index : spec->indexes)
            if (schema::ddl::indexUsed(database.engine(), *spec, index))
                database.exec(schema::ddl::createIndex(database.engine(), *spec, index));
    }
    database.setCatalog(&registry);
}

qint64 insertKeyedRow(db::Database& database, const QString& table, const QString& keyField, QVariantMap values) {
    const qint64 id = database.nextId(table, keyField);
    values.insert(keyField, id);
    QStringList names, marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << db::Database::quote(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    database.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::Database::quote(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  params);
    return id;
}

}  // namespace mivo::test
