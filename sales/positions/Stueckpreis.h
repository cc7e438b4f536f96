#pragma once

#include "articles/Staffeln.h"
#include "platform/db/Decimal.h"

#include <QString>

#include <array>
#include <optional>

// The unit price of a sales position and the checks of its price inputs. Exact decimals;
// an overflow throws std::overflow_error ("Numerischer Überlauf").
namespace mivo::sales {

using db::Decimal;

struct PreisEingabe {
    Decimal vko;       // adt_nvko, base price per price unit
    Decimal tk;        // adt_ntk, transport share
    Decimal rab;       // adt_nrab, discount %
    Decimal tz;        // adt_ntz, surcharge %
    qint64 vpe = 1;    // adt_nvpe; 0 as stored counts as 1
    bool mitLeistungsstand = false;  // final or down-payment invoice (auf_nrgtyp 2 or 3)
    Decimal fort;      // adt_nfort, progress %
    int stellen = 2;   // decimals of adt_nvk
};

// True for the invoice kinds that price by progress.
bool rechnungMitLeistungsstand(int rgtyp);

// round((vko + tk) × (100 − rab)/100 × (100 + tz)/100 / vpe, stellen), then on progress
// invoices round(× fort/100, 2).
Decimal stueckpreis(const PreisEingabe& e);
// round(unit price × quantity, 2).
Decimal zeilenwert(const Decimal& stueckpreis, const Decimal& menge);

// Checks of typed entries; the German message when refused.
std::optional<QString> vpeFehler(qint64 vpe);
// A discount beyond 100 % would make the unit price negative, one below 0 is a surcharge (its
// own field): "Der Rabatt muss zwischen 0 und 100 % liegen." outside that range.
std::optional<QString> rabattFehler(const Decimal& rabatt);
// The minimum applies to a typed base price only, never to the discounted unit price.
std::optional<QString> mindestpreisFehler(const Decimal& getippterGrundpreis, const Decimal& mindestpreis);

// The article's nine quantity tiers and the tier of a quantity, as the article records keep them.
using articles::Staffel;
using articles::staffelFuer;
using articles::Staffeln;

// The discount-adjustment state of the editor: the mark set by an article or quantity change,
// and whether the current discount came from a tier.
struct StaffelZustand {
    bool marke = false;
    bool ausStaffel = false;
};

// While the mark is set: the tier with the greatest quantity (not 0) up to the position's
// quantity gives the discount, whatever the order the tiers are stored in. Below every tier a
// discount that a tier had set returns to 0. Returns the new discount when it changes (the
// editor then shows "Rabatt wurde angepasst"); the mark clears at the first change.
std::optional<Decimal> staffelrabatt(const Staffeln& staffeln, const Decimal& menge, const Decimal& rabatt,
                                     StaffelZustand& zustand);

}  // namespace mivo::sales
