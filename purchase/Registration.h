#pragma once

namespace mivo::purchase {

// Fills the hooks the purchasing serves: the posting's unit weight from the article's quantity
// calculator and the article pages' recomputation of the ordered quantity.
void registerPurchaseServices();

}  // namespace mivo::purchase
