#pragma once

#include "articles/Staffeln.h"

#include <functional>

// The arithmetic of the quantity-break block: net prices of the nine tiers and tier prices
// from the costing. The block's boxes bind to the tiers; this holds no state of its own.
namespace mivo::articles::pages {

// The host form's `NeuKalk`: the calculated unit sales price for a batch of `menge`, for tier
// `staffel` (1 to 9).
using NeuKalk = std::function<Decimal(const Decimal& menge, int staffel)>;

// `RefreshTotal`: the net price of every tier, round(price × (100 − discount)/100, 2).
std::array<Decimal, kStaffelAnzahl> staffelNettopreise(const Staffeln& staffeln);

// A tier quantity changed: its price becomes `neuKalk` at the quantity; a quantity of 0 gives
// 0 without asking the costing.
void staffelNeuKalkulieren(Staffeln& staffeln, int staffel, const NeuKalk& neuKalk);

// The recalculation of all nine tiers, in ascending order, tiers of quantity 0 included.
void staffelnNeuKalkulieren(Staffeln& staffeln, const NeuKalk& neuKalk);

}  // namespace mivo::articles::pages
