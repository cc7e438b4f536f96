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
            database.exec(schema::ddl::createIndex(database.engine(), *spec, index));
    }
    database.setCatalog(&registry);
}

}  // namespace mivo::test
