#pragma once

namespace mivo::app {

// The in-house system's per-order import behind the post-costing page's "Velmora" button.
void registerTimeImportForms();

}  // namespace mivo::app
