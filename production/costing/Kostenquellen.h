#pragma once

#include "production/costing/Kalkulationsbasis.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

// Target material and the other target costs from the bills of material and manual target
// values; the actual costs from stock postings, the accounting import, purchase orders,
// incoming-invoice cost lines, incoming invoices without cost lines and manual actual values;
// the detail lists `kalkdetails` and `kalkdetails2`. Runs in document mode after the target
// times; writes no table. The order surcharges and grand totals follow.
void zielUndIstkosten(db::DataSession& session, const Kalkulationsbasis& basis, nk::Summen& summen,
                      std::vector<nk::Kostenzeile>& kalkdetails, std::vector<nk::Kostenzeile>& kalkdetails2);

}  // namespace mivo::production::costing
