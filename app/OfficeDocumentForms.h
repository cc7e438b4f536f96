#pragma once

namespace mivo::app {

// Dialling and its call window, the stamp list of the picture viewer and the reason dialog of
// the sales documents' journal.
void registerOfficeDocumentForms();

}  // namespace mivo::app
