#pragma once

#include "stock/UnitWeight.h"

namespace mivo::stock {

// The unit weight of a parcel from the quantity calculator of costing, reading the article
// inside the posting's transaction. Nothing when the article's material-form formula fails.
std::optional<db::Decimal> articleUnitWeight(const UnitWeightQuery& query);

// Makes articleUnitWeight the posting routine's calculator (the program does this at start).
inline void useArticleUnitWeight() { setUnitWeight(articleUnitWeight); }

}  // namespace mivo::stock
