#pragma once

namespace mivo::app {

// The sales document form `auftrag` in the navigator's form registry.
void registerSalesDocumentForms();

}  // namespace mivo::app
