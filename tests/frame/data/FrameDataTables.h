#pragma once

#include "platform/db/Database.h"
#include "platform/db/TableMeta.h"

namespace mivo::frame::testing {

// The schema's layouts (the compiled registry): the catalog the sessions of these tests use.
const db::Catalog& frameDataCatalog();

// Creates, in an empty database, the tables the number ranges and the change history work on,
// plus a few ordinary tables to change (adresse, katzuordnung, columnsort, sperren, auftrag),
// and makes the registry the database's catalog.
void createFrameDataTables(db::Database& db);

}  // namespace mivo::frame::testing
