#pragma once

#include "platform/db/Decimal.h"

namespace mivo::db {
class Cursor;
}

namespace mivo::purchase {

// The price fields of a purchase position the final price follows from.
struct Preisangaben {
    db::Decimal npreis2;  // price per price unit
    int nvpe = 1;         // pack size the price refers to; 0 counts as 1
    db::Decimal nlz;      // alloy surcharge per kg
    db::Decimal nsz;      // scrap surcharge per tonne
    db::Decimal ngew;     // weight of one quantity unit in kg
    db::Decimal nrab;     // discount %
    db::Decimal ntz;      // price-increase surcharge %
    db::Decimal ntza, ntzb;  // surcharges in money
};

struct Positionspreise {
    db::Decimal npreiso;  // one quantity unit before discount, three decimals
    db::Decimal npreis;   // final price per quantity unit, two decimals
};

// Before discount: price per price unit / pack size × price units in one quantity unit, plus
// (alloy + scrap / 1000) × weight. Final: that less the discount, plus the increase, plus
// both money surcharges.
Positionspreise preisBerechnen(const Preisangaben& p, const db::Decimal& preiseinheiten);

// `preis_berechnen(0, n)`: the same on the current row of a `bestelldetails` cursor, writing
// `bdt_npreiso` and `bdt_npreis` (unsaved; the caller saves).
void preisBerechnen(db::Cursor& bestelldetails, const db::Decimal& preiseinheiten);

// `preis_berechnen(1, n)`: a cost line (current row of a `materf` cursor) priced the same way
// from its fields for `n` price units per piece: `maf_npreiso`, `maf_npreis`, and the price for
// post-costing `maf_npreisf` = price × (1 + `maf_nkalk3` / 100). Returns the line's cost,
// ROUND(quantity × `maf_npreisf`, 2). Unsaved; the caller saves.
db::Decimal materfPreisBerechnen(db::Cursor& materf, const db::Decimal& preiseinheiten);

}  // namespace mivo::purchase
