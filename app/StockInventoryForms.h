#pragma once

namespace mivo::app {

// `lagerpl`, `inventur`, `bestände` and `bestandsdetails` in the entry-form registry, and the
// position editor's "Details zur Bestandsermittlung", which opens the stock check of the
// position's article and quantity.
void registerStockInventoryForms();

}  // namespace mivo::app
