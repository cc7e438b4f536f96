#pragma once

#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

// The stock movements behind a row of the production-report lists (-6100 to -6150) with the
// four totals of the ticked list rows.
DetailBlock productionMovementsBlock();
// The stock lying on a stock place (7) and on every place it is subordinate to.
DetailBlock stockPlaceBlock();
// The lines of an order bill of material (9500), the line total under the purchase-price right.
DetailBlock orderBomBlock();

}  // namespace mivo::navigator::lists
