#pragma once

namespace mivo::purchase {

// Fills the hooks the purchasing serves: the article pages' ordered quantity, the stock's
// purchase requirement, and the print run's release and minimum-order-value checks.
void registerPurchaseServices();

}  // namespace mivo::purchase
