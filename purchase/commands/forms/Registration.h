#pragma once

namespace mivo::purchase::commands::forms {

// The command column of the purchase document form and the supplied-material note dialogs
// `posueber_beistell` and `ubestell` (opened by name).
void registerPurchaseCommandForms();

}  // namespace mivo::purchase::commands::forms
