#pragma once

namespace mivo::app {

// The guarantees page of final invoices, the retention form `einbehalt` and the guarantee form
// `bürgschaft` (the conditions page's down-payment part comes with the conditions page).
void registerAbschlagPanels();

}  // namespace mivo::app
