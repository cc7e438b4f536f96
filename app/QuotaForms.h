#pragma once

namespace mivo::app {

// The quotas: the page "Quot. Aufträge" of invoices, the command "Hinzufügen" of the page
// "Quoten", the page "Umsatzplan" of positions, the dialogs `quotierung` and `quotproz`, and the
// planned work step `position_zeit`.
void registerQuotaForms();

}  // namespace mivo::app
