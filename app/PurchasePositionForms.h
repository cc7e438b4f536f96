#pragma once

namespace mivo::app {

// The purchase position editor and its dialogs: `position2`, `teilliefer`, `teilliefer2`,
// `serials`, `zeugnis`, `position3` and `seriennr`, and the serial-number form of the sales
// position editor.
void registerPurchasePositionForms();

}  // namespace mivo::app
