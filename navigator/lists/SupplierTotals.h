#pragma once

#include "navigator/lists/ResultSet.h"

namespace mivo::navigator::lists {

// The purchase volume per supplier and year of the incoming invoices (-2032): the rows of one
// invoice each become one row per supplier (`interne_adrid`) and year (`jahr`), with `anzahl`
// and every amount column summed exactly; the row stands for its latest invoice (highest id).
// Rows keep the order of their first invoice.
void condenseSupplierYears(ResultSet& rows);

}  // namespace mivo::navigator::lists
