#pragma once

namespace mivo::app {

// The purchase position editor and its dialogs: `position2`, `bdtaufteil`, `teilliefer`,
// `teilliefer2`, `serials`, `zeugnis`, `position3` and `seriennr`, the quick entry
// `preisvergleich` of a purchase document, and the serial-number form of the sales position
// editor.
void registerPurchasePositionForms();

}  // namespace mivo::app
