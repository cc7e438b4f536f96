#pragma once

#include "platform/db/Decimal.h"

#include <vector>

namespace mivo::purchase::materials {

// What the totals read of one listed line: the kind of its price unit (`ein_ntyp`, 0 without
// one), the kind of its cost type (`grp_nart`, 0 without one) and its cost.
struct KostenZeile {
    int einTyp = 0;
    int grpArt = 0;
    db::Decimal gesamt;
};

struct Kostensummen {
    db::Decimal lohn;           // "Lohnkosten": hours, or cost kind 1
    db::Decimal material;       // "Gesamt (Material)": cost kinds 0, 2, 4 to 7
    db::Decimal fremd;          // "Gesamt (Spesen/sonstiges)": cost kind 3
    db::Decimal zwischensumme;  // material + outside work
    db::Decimal aufschlag;      // small-material surcharge, r2(percent × subtotal / 100)
    db::Decimal materialkosten; // "Materialkosten": subtotal + surcharge
};

// The totals by cost kind over the listed lines; a line of another cost kind (e.g. 8) that is
// not in hours counts nowhere.
Kostensummen kostensummen(const std::vector<KostenZeile>& zeilen, const db::Decimal& aufschlagProzent);

}  // namespace mivo::purchase::materials
