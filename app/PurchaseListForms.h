#pragma once

namespace mivo::app {

// The purchasing lists `rechnungseingang`, `offenebestellungen` and `offenebliefer` in the
// navigator's form registry (opened from the menu bar), and `mahnungliefer` among the print
// run's commands.
void registerPurchaseListForms();

}  // namespace mivo::app
