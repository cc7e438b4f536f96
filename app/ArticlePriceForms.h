#pragma once

namespace mivo::app {

// The article's price pages (supplier prices, sales prices with the group prices, quantity
// breaks), the tier prices from the costing page, and the quantity-break page of the sales
// position form.
void registerArticlePriceForms();

}  // namespace mivo::app
