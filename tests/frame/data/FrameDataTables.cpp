/*
 * Builds the small set of tables these tests need by looking up each name in the schema registry
 * and creating it from the layout found there, then makes the same registry the database's
 * catalog.
 */
#include "tests/frame/data/FrameDataTables.h"

#include "platform/db/TableDdl.h"
#include "schema/Registry.h"

#include <stdexcept>

namespace mivo::frame::testing {

namespace {

// Only what the tests touch: the whole schema would cost every test hundreds of tables.
const char* const kTables[] = {"nummern",      "ntabelle", "kategorien", "auftrag",
                               "histuser",     "loeschprotokoll", "aenderung_katzuordnung",
                               "katzuordnung", "adresse",  "columnsort", "sperren"};

}  // namespace

const db::Catalog& frameDataCatalog() { return schema::Registry::instance(); }

void createFrameDataTables(db::Database& db) {
    for (const char* name : kTables) {
        const db::TableMeta* table = frameDataCatalog().table(QString::fromUtf8(name));
        // A name the registry does not know stops the setup here, before some test's SQL fails
        // less clearly.
        if (!table)
            throw std::runtime_error(std::string("table not in the schema: ") + name);
        db::createTableFromMeta(db, *table);
    }
    db.setCatalog(&frameDataCatalog());
}

}  // namespace mivo::frame::testing
