#pragma once

namespace mivo::app {

// The production papers of an order (`fertbestimmungen`, also as the print definitions' routine
// and as the document form's "Fertigung" button `fertigung2`).
void registerProductionOrderForms();

}  // namespace mivo::app
