#pragma once

#include "articles/Staffeln.h"
#include "sales/positions/editor/PositionEdit.h"

#include <optional>

namespace mivo::sales {

// The field of a tier the user typed into on the older panel.
enum class StaffelFeld { Preis, Prozent };

struct StaffelWerte {
    Decimal preis, prozent;
};

// The older panel ties a tier to the base price: a percentage p gives the price
// round(base × (100 − p)/100, 2); a price v gives the percentage 100 − round(v/(base/100), 2);
// a price of 0 stands for the base price itself, so its percentage is 0. With a base price of 0
// nothing is derived: nullopt, the typed value stays as entered.
std::optional<StaffelWerte> staffelAbleiten(const Decimal& grundpreis, StaffelFeld feld, const Decimal& wert);

// `staffelpreis(tier, price, percentage)` on the edited position's buffer: the typed value of
// tier 1 to 9 and the value derived from it (adt_nvk<i>, adt_nproz<i>). Nothing is committed.
void staffelpreis(PositionEdit& edit, int stufe, StaffelFeld feld, const Decimal& wert);

// The tier grid's net total, the article tiers' rule; shown only, never stored.
using articles::staffelNetto;

enum class StaffelLayout { AeltereTafel, Raster };

// Page "Staffelpreise" activated: the older panel while the feature switch
// "Änderungen Staffelpreise vom 27.05.2015" is set, else the tier grid `staffelpreise` of the
// article detail pages bound to the editor (reached through PositionDienste). Without the grid
// "Die Staffelpreise sind noch nicht verfügbar." is told and nullopt returned.
std::optional<StaffelLayout> staffelseiteAktivieren(PositionEdit& edit, bool staffelAlt);
std::optional<StaffelLayout> staffelseiteAktivieren(PositionEdit& edit);

}  // namespace mivo::sales
