#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace mivo::articles::bom {

using db::Decimal;

// An area formula of a component: arithmetic over L and H (the length in metres), B (the width
// in metres), D (the outer diameter in mm) and S (the thickness in mm), nothing else; nullopt
// when it cannot be evaluated.
std::optional<Decimal> flaechenformel(const QString& formel, const Decimal& hoch, const Decimal& breit, const Decimal& du,
                                      const Decimal& dick);

inline const QString kFormelFehler = QStringLiteral("Fehler bei der Formelberechnung");

struct FlaechenEingabe {
    Decimal breit, hoch, du, dick;  // the line's dimensions (mm)
    bool lqm = false;               // area entered by hand
    Decimal nqm;                    // the area entered by hand
    bool formelnAnwenden = false;   // a single coating on a line with a component
    QString formel1, formel2;       // the component's one-sided and two-sided area formulas
};

struct Flaeche {
    Decimal wert;         // m², unrounded from a formula
    bool fehler = false;  // a formula could not be evaluated (its value counted 0)
};

// The line's area: width × length in m² to 3 decimals, or the area entered by hand; with
// formulas to apply, the one-sided formula and then the two-sided one replace it (the two-sided
// winning, a manual area included). A formula that fails gives 0 and `fehler`; the next is still
// tried.
Flaeche flaecheBerechnen(const FlaechenEingabe& e);

}  // namespace mivo::articles::bom
