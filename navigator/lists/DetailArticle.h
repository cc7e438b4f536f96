#pragma once

#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

// The supplier prices of the list row's article (2, -2), the main supplier's row bold, prices
// only with the purchase-price right.
DetailBlock supplierPricesBlock();
// The bills of material that use the list row's article (2002, -2002); none: the grid hides.
DetailBlock whereUsedBlock();
// The purchase positions of the article in the purchase orders of the row's year (1002,
// -1002), under the list's folder restriction.
DetailBlock purchaseOrdersOfYearBlock();
// The sales documents of the navigator's year holding the article (1062, 2062, 2063 and their
// negatives), one row per document, the kinds by the detail page.
DetailBlock articleSalesDocumentsBlock();

}  // namespace mivo::navigator::lists
