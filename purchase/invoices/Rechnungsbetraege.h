#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::purchase::invoices {

// The amounts of an incoming invoice over two VAT rates. Rate 1: P1 before the discount, F1
// freight, D difference (both not discounted), N1 net, V1 VAT; rate 2: P2, F2, N2, V2; R the
// discount in percent for both, G the gross; s1 and s2 the rates in percent.
struct Betraege {
    db::Decimal p1, r, f1, d, n1, v1;
    db::Decimal p2, f2, n2, v2;
    db::Decimal g;
    db::Decimal s1, s2;
    bool zweiSaetze = false;  // `erg_lmwst`
};

// The box the user changed; the others follow from it.
enum class Eingabe { P1, F1, D, R, N1, V1, V2, G, P2, F2, N2, Satz1, Satz2 };

// x rounded half away from zero to cents.
db::Decimal r2(const db::Decimal& x);
// The VAT rate as the arithmetic uses it: a negative rate marks a rate without tax (0).
db::Decimal steuersatz(const db::Decimal& satz);

// Recomputes what follows from the changed box. The discount must be below 100 %
// (`rabattFehler`); callers refuse other values before they get here.
void nachEingabe(Betraege& b, Eingabe geaendert);
// "Rabatt muss unter 100 % liegen" for a discount of 100 % or more, else empty.
QString rabattFehler(const db::Decimal& r);

// Amount of a cash-discount step: r2((G − C − K) × p / 100).
db::Decimal skontobetrag(const db::Decimal& g, const db::Decimal& c, const db::Decimal& k, const db::Decimal& prozent);

}  // namespace mivo::purchase::invoices
