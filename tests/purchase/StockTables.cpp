#include "tests/purchase/StockTables.h"

#include "schema/Ddl.h"
#include "schema/Registry.h"

#include <stdexcept>

namespace mivo::test {

namespace {
const char* const kTables[] = {"artikel",      "artlager",        "lagerplatz",      "lagerpl2",
                               "lagerbewegungen", "fehlerprotokoll", "bestell",        "bestelldetails",
                               "auftrag",      "auftragdetail",   "adtzusatz",       "stueckliste",
                               "histuser",     "loeschprotokoll", "aenderung_katzuordnung", "schluesselmarke",
                               "mengeneinheit"};
}

void createStockTables(db::Database& database) {
    const schema::Registry& registry = schema::Registry::instance();
    for (const char* name : kTables) {
        const schema::TableSpec* spec = registry.spec(QString::fromLatin1(name));
        if (!spec)
            throw std::runtime_error(std::string("table not in the schema: ") + name);
        database.exec(schema::ddl::createTable(database.engine(), *spec));
        for (const schema::IndexSpec& index : spec->indexes)
            database.exec(schema::ddl::createIndex(database.engine(), *spec, index));
    }
    database.setCatalog(&registry);
}

void clearStockTables(db::Database& database) {
    for (const char* name : kTables)
        database.exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
}

}  // namespace mivo::test
