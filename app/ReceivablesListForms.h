#pragma once

namespace mivo::app {

// The receivables list dialogs `rechnungsausgang` and `zahlungseingang` in the navigator's
// form registry.
void registerReceivablesListForms();

}  // namespace mivo::app
