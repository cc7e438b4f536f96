#pragma once

namespace mivo::app {

// `matanf(nstatus, marked headers)` from the toolbar of the order bills of material, the
// dialog `gewicht` from the menu and the print list `stueckliste` for print definitions.
void registerOrderBomListForms();

}  // namespace mivo::app
