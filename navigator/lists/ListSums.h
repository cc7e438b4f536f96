#pragma once

#include "navigator/lists/ResultSet.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// The sum labels under a list (`sum1` onwards), one caption each, from the columns each type
// code sums: the order list over its ticked rows (count, net and provisional value, production
// cost, post-costing margin), the other sales documents over the documents of the ticked rows
// (net, gross with the VAT rate, open, count; credit notes negated), the day plans over the
// target minutes of the open rows, the cash book over all rows. Sums are exact decimals in the
// German number format. Sales sums need the sales-price right. Empty: no labels for the list.
struct SumRequest {
    int typeCode = 0;
    bool priceVisible = true;
    std::vector<qint64> ticked;
    db::Database* db = nullptr;  // the sales documents other than orders read their amounts
};
std::vector<QString> listSums(const ResultSet& rows, const SumRequest& request);

}  // namespace mivo::navigator::lists
