#pragma once

namespace mivo::app {

// The incoming invoice form `eingangsrg(nid, nkat)` (types 32 and 1032), opened by the
// navigator, the address history, the purchase document's invoice page and the reminders.
void registerIncomingInvoiceForms();

}  // namespace mivo::app
