#pragma once

#include "production/costing/NachkalkBasis.h"

namespace mivo::production::costing {

// The order surcharge `auf_nmatauf` on material, outside work, machine costs, provisions and
// other costs, each round a line of `kalkdetails` when it is not 0; the detail lists in German
// order of supplier (then process); the grand totals and the sales surcharge.
void zuschlaegeUndSummen(const Kostenbeleg& beleg, const QDate& dbis, nk::Summen& summen, std::vector<nk::Kostenzeile>& kalkdetails,
                         std::vector<nk::Kostenzeile>& kalkdetails2);

// The five order fields of the write-back.
struct Rueckschrieb {
    Decimal nkalk, nkalk2, nherst, nvwert, nistzeit;
};
// Works the write-back out from the totals and the invoices and credit notes of the documents
// whose invoices count (the orders of a case, else the family), each document once.
Rueckschrieb rueckschrieb(db::DataSession& session, const Kostenbeleg& beleg, const Kalkulationsbasis& basis, const nk::Summen& summen);

}  // namespace mivo::production::costing
