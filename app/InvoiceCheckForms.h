#pragma once

namespace mivo::app {

// The invoice check `rechnungspruefung(nbesid[, aid])` in the navigator's form registry.
void registerInvoiceCheckForms();

}  // namespace mivo::app
