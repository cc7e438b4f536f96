#pragma once

namespace mivo::stock {

// Fills the hooks the stock posting serves itself: the posting's unit weight from the article's
// quantity calculator.
void registerStockServices();

}  // namespace mivo::stock
