#pragma once

namespace mivo::app {

// The command column of the purchase document form and its supplied-material note dialogs.
void registerPurchaseCommandForms();

}  // namespace mivo::app
