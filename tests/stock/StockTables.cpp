/*
 * Creates the tables for the stock tests and empties them, both from one list of names, so a table
 * added there is created and cleared alike.
 */
#include "tests/stock/StockTables.h"
#include "tests/support/SchemaTables.h"

#include "schema/Ddl.h"
#include "schema/Registry.h"

#include <stdexcept>

namespace mivo::test {

namespace {
const char* const kTables[] = {"artikel",      "artlager",        "lagerplatz",      "lagerpl2",
                               "lagerbewegungen", "fehlerprotokoll", "bestell",        "bestelldetails",
                               "auftrag",      "auftragdetail",   "adtzusatz",       "stueckliste",
                               "histuser",     "loeschprotokoll", "aenderung_katzuordnung", "schluesselmarke",
                               "mengeneinheit",   "skonto",          "auftragzusatz"};
}

void createStockTables(db::Database& database) {
    QStringList names;
    for (const char* name : kTables)
        names << QString::fromLatin1(name);
    createSchemaTables(database, names);
}

// DELETE leaves the tables and their indexes standing, so one created schema serves many cases.
// Rows go in list order, artikel before artlager.
void clearStockTables(db::Database& database) {
    for (const char* name : kTables)
        database.exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
}

}  // namespace mivo::test
