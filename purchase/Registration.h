#pragma once

namespace mivo::purchase {

// Fills the hooks the purchasing serves: the article pages' recomputation of the ordered quantity.
void registerPurchaseServices();

}  // namespace mivo::purchase
