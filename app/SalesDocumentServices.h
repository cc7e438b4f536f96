#pragma once

namespace mivo::app {

// What the sales document form reaches of the program: the navigator as address picker and the
// outside production database over ODBC.
void registerSalesDocumentServices();

}  // namespace mivo::app
