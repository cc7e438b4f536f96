#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <optional>

namespace mivo::sales {
class SalesDocument;
}

// The two document discounts of the conditions page and their target price. Every write goes
// into the document's buffers (header and positions) and is committed with the document.
namespace mivo::sales::panels {

inline const char* const kZielpreisFrage = "Bitte Zielpreis vorgeben";
inline const char* const kWertNull = "Der Auftragswert darf nicht 0 sein!";

// "Position <n>: Preis ist fix und wird nicht angepasst!!"
QString festpreisMeldung(const QString& positionsnummer);

// The discount worked into the positions ("Rabatt (in Positionen einrechnen)") or shown apart
// ("Rabatt (separat ausweisen)").
enum class Rabattfeld { InPositionen, Separat };

// Leaving a discount box with `rabatt`. Only a changed value does anything, so tabbing through
// the box never re-prices the positions. In positions: `auf_nrab`, the form's lpricechanged and,
// while the global setting "rabatte" is "0", every position that is not fixed-price gets the
// discount and its unit price again (one exclamation per fixed-price position); separate:
// `auf_nrab2`. Then `auf_nwert` follows the buffered positions. True when the value changed.
bool rabattVerlassen(SalesDocument& doc, Rabattfeld feld, const db::Decimal& rabatt);

// The net value the document would have with that discount at 0, computed from the buffered
// positions without writing anything (fixed-price positions keep their price).
db::Decimal wertOhneRabatt(SalesDocument& doc, Rabattfeld feld);

// (1 − ziel / basis) × 100, rounded to 2 decimals; a target above the value gives a surcharge.
// nullopt when the target or the value is 0 or less.
std::optional<db::Decimal> zielrabatt(const db::Decimal& ziel, const db::Decimal& basis);

// A typed amount: "1234,56", "1.234,56" or "1234.56"; text that is no number reads as 0.
db::Decimal betragLesen(const QString& text);

// "Zielpreis" beside a discount box: asks for the target, preset with the net value at discount
// 0 (computed without writing). Abbrechen, an answer equal to the preset or to the current value
// changes nothing; a target
// of 0 or less, or a document without value, says "Der Auftragswert darf nicht 0 sein!" and
// leaves the document as it was. Otherwise the box gets the discount that reaches the target
// and is left as the user would leave it. True when the discount changed.
bool zielpreis(SalesDocument& doc, Rabattfeld feld);

}  // namespace mivo::sales::panels
