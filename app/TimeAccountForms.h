#pragma once

namespace mivo::app {

// The attendance list dialog `ausw_druck2` (no arguments; the persons come from the main
// list's marked entries or the main window's person).
void registerTimeAccountForms();

}  // namespace mivo::app
