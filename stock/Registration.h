#pragma once

namespace mivo::stock {

// Fills the hooks the stock posting serves itself: the posting's unit weight from the article's
// quantity calculator, and the bound-quantity recomputation of the bill-of-material line operations.
void registerStockServices();

}  // namespace mivo::stock
