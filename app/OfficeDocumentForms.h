#pragma once

namespace mivo::app {

// Dialling and its call window, the stamp list of the picture viewer and the reason dialog of
// the journal of sales documents, addresses and purchase orders.
void registerOfficeDocumentForms();

}  // namespace mivo::app
