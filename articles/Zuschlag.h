#pragma once

#include "platform/db/Decimal.h"

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::articles {

using db::Decimal;

// One line of an exploded bill of material as the surcharge chain sees it: the line, the line
// it hangs under (0 at the top) and its sales factor `stu_nkalk1` (1 + rate, 0 = none).
struct ZuschlagGlied {
    qint64 stuNid = 0;
    qint64 parent = 0;
    Decimal kalk1;
};

// `GetAddition`: appends the rate of line `nstuid` and of each line above it, up to the top
// (the first row of a line met twice counts). Rates keep four decimals. Nothing for line 0.
void getAddition(const std::vector<ZuschlagGlied>& lines, qint64 nstuid, std::vector<Decimal>& rates);

// `CalculateAddition`: the total rate (a fraction, four decimals) of line `nstuid` for the price
// `nprice`, the line's and its ancestors' rates and then `kostenfaktoren` compounded on the
// price in cents; 0 without rates or price.
Decimal calculateAddition(const std::vector<ZuschlagGlied>& lines, qint64 nstuid, const Decimal& nprice,
                          const std::vector<Decimal>& kostenfaktoren = {});

// The non-zero costing factors `kal_npara1` to `kal_npara6` of the article's `kalkpara` row as
// rates, ROUND(value / 100, 4), in that order; none for article 0 or without a row.
std::vector<Decimal> kostenfaktoren(db::Database& db, qint64 nartid);

}  // namespace mivo::articles
