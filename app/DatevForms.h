#pragma once

namespace mivo::app {

// The DATEV hand-over dialogs the toolbar's "Fibu-Übergabe" opens with `fibu` 1: `datev` over
// the lists -68/-69, `datev2` over -65/-165, `datev3` over the incoming invoices -71/-72 and
// `datev4` over the supplier payments -1065/-1165, each over the main list's rows, with the
// control's stand-in that writes the DATEV-format files.
void registerDatevForms();

}  // namespace mivo::app
