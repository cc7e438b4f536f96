#pragma once

#include "sales/print/Drucklauf.h"
#include "sales/print/Registration.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"

namespace mivo::test {

// The print run's checks as the program registers them, with the tables they read beyond the
// sales document's own.
inline void druckpruefungenRegistrieren(db::Database& database) {
    createSchemaTables(database, {"artikel", "skonto", "rabattgrenze", "rabattanfrage", "rabattanfrageposition"});
    sales::print::druckpruefungen() = {};
    sales::print::registerPrintServices();
}

}  // namespace mivo::test
