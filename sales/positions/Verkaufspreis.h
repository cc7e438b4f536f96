#pragma once

#include "sales/positions/Stueckpreis.h"

#include <optional>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

// An article's sales price as a sales position takes it (`vkpreis`).
namespace mivo::sales {

// The article's nine quantity tiers with their discounts and prices (art_nmeng<i>, art_nrab<i>,
// art_nvk<i>); all 0 when the article does not exist.
Staffeln artikelStaffeln(db::Database& database, qint64 artid);

// The price of the article in the price group: the group's tier price `apr_nvk<staffel + 1>`
// when a tier is given and that price is not 0, else `apr_nvk`. None when the group has no row
// for the article (or no group is given).
std::optional<Decimal> gruppenpreis(db::Database& database, qint64 preisgruppe, qint64 artid,
                                    std::optional<int> staffel = std::nullopt);

// `vkpreis`: the sales price of the article for a position of document `aufid` with quantity
// `menge`, per the article's price unit. The tier of the quantity picks the tier price when it
// is not 0; a document with a price group takes the group's row of the article when there is
// one, else the article's own prices. 0 for an unknown article.
Decimal verkaufspreis(db::DataSession& session, qint64 artid, const Decimal& menge, qint64 aufid);

}  // namespace mivo::sales
