#pragma once

#include "ui/main/lists/DetailBlocks.h"

namespace mivo::lists {

// The supplier prices of the list row's article (2, -2), the main supplier's row bold, prices
// only with the purchase-price right.
DetailBlock supplierPricesBlock();
// The bills of material that use the list row's article (2002, -2002); none: the grid hides.
DetailBlock whereUsedBlock();

}  // namespace mivo::lists
