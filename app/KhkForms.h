#pragma once

namespace mivo::app {

// The Sage KHK forms of the outgoing side: `reg_buchen_khk`, which the toolbar's
// "Fibu-Übergabe" opens with `fibu` 2 over the marked documents of the lists -68/-69, and
// `saldenliste` over the marked addresses, opened from the menu bar.
void registerKhkForms();

}  // namespace mivo::app
