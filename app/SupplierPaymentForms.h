#pragma once

namespace mivo::app {

// The payment list of an incoming invoice `teilzahl` (invoice id) and its booking editor
// `teilzahl2` (booking id, invoice id) in the navigator's form registry.
void registerSupplierPaymentForms();

}  // namespace mivo::app
