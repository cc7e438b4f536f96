#pragma once

namespace mivo::app {

// The DATEV hand-over dialogs the toolbar's "Fibu-Übergabe" opens with `fibu` 1: `datev` over
// the lists -68/-69 and `datev2` over -65/-165, each over the main list's rows, with the
// control's stand-in that writes the DATEV-format files.
void registerDatevForms();

}  // namespace mivo::app
