#pragma once

#include "navigator/lists/DetailBlocks.h"

namespace mivo::navigator::lists {

// The partner statistics: the purchase orders of a supplier in the row's year (1012, -1012),
// its incoming invoices with the control sum (2032, -2032), and the invoices of a customer in
// the row's year (1013, -1013) or month (3013, -3013).
DetailBlock supplierPurchasesBlock();
DetailBlock incomingInvoicesBlock();
DetailBlock customerTurnoverBlock();
DetailBlock customerMonthTurnoverBlock();

// The document views: the order positions of an address (1996, -1996; the first 15 by delivery
// date), the invoices a payment settled (65), the cost lines of an incoming invoice (32, 1032)
// and the lines of a stocktaking sheet (7001, also on an empty list).
DetailBlock addressPositionsBlock();
DetailBlock paymentInvoicesBlock();
DetailBlock costLinesBlock();
DetailBlock stocktakingLinesBlock();

}  // namespace mivo::navigator::lists
