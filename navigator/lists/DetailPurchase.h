#pragma once

#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

// The positions of the ticked supplier documents (12, 19, 112, 119, 2012, 3012, 4012, 5012,
// 1214), per kind, with the purchase-price right, red, bold and struck rows.
DetailBlock purchasePositionsBlock();

}  // namespace mivo::navigator::lists
