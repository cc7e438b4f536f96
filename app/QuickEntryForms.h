#pragma once

namespace mivo::app {

// The quick entry `position_schnell` in the navigator's form registry and behind the sales
// document form's button "Schnellerfassung".
void registerQuickEntryForms();

}  // namespace mivo::app
