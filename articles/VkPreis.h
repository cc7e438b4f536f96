#pragma once

#include "platform/db/Decimal.h"

#include <optional>

namespace mivo::db {
class Database;
}

// `vkpreis`: the sales price of an article at a quantity, for a document of a price group.
namespace mivo::articles {

using db::Decimal;

// The price of the article in the group's own row: the tier price `apr_nvk<staffel + 1>` when a
// tier is given and that price is not 0, else `apr_nvk`. None when the group has no row for the
// article (or no group is given).
std::optional<Decimal> gruppenpreis(db::Database& database, qint64 preisgruppe, qint64 artid,
                                    std::optional<int> staffel = std::nullopt);

// The price per the article's price unit, in this order:
// 1. the group's row of the article (gruppenpreis at the tier of the quantity);
// 2. a group without a row that derives its prices: a discount group (pgp_nrab not 0) takes
//    art_nvk, or the tier price of the quantity when that is not 0, × round((100 − pgp_nrab)/100, 4);
//    otherwise a surcharge group (pgp_nzu not 0) takes art_nek × round((100 + pgp_nzu)/100, 4);
//    both rounded to 2 decimals. The discount wins when both are set;
// 3. the article's tier price of the quantity when it is not 0;
// 4. art_nvk.
// The tier of a quantity is the one with the greatest quantity (not 0) up to it. 0 for an
// unknown article; preisgruppe 0 means no group.
Decimal vkpreis(db::Database& database, qint64 artid, const Decimal& menge, qint64 preisgruppe);

}  // namespace mivo::articles
