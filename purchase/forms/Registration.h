#pragma once

namespace mivo::purchase::forms {

// Fills what the purchase document form takes from the subsystems above purchasing: the text
// blocks of new documents.
void registerPurchaseFormServices();

}  // namespace mivo::purchase::forms
