#pragma once

namespace mivo::app {

// The labour-leasing form `auftrag_aül` in the navigator's form registry: opened from the list
// of type 3011 with (id, folder, type code) and by the sales form with a kind-3011 document's id.
void registerLeasingForms();

}  // namespace mivo::app
