#pragma once

namespace mivo::app {

// The sales document form `auftrag` in the navigator's form registry and the reminder timer's
// round over the open discount requests "Rabattanfragen".
void registerSalesDocumentForms();

}  // namespace mivo::app
