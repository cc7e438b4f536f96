#pragma once

namespace mivo::app {

// `matanf(nstatus, marked headers)` from the toolbar of the order bills of material and the
// dialog `gewicht` from the menu.
void registerOrderBomListForms();

}  // namespace mivo::app
