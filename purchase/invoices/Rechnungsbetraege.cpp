/*
 * Keeps the amount boxes of an invoice consistent after one of them was changed. `nachEingabe`
 * calculates forward from amount before discount to net and VAT, or backward from a typed net or
 * gross, and leaves the typed box as it is. It works purely on the struct passed in, with results
 * rounded to cents.
 */
#include "purchase/invoices/Rechnungsbetraege.h"

#include "purchase/Betraege.h"

namespace mivo::purchase::invoices {

using db::Decimal;

namespace {
const Decimal kHundert(100);

// x × (100 − R) / 100 and its inverse; R below 100 is checked by the callers.
Decimal rabattiert(const Decimal& x, const Decimal& r) { return r2(geteilt(mal(x, minus(kHundert, r)), kHundert, 10)); }
// A net of 97 at 3 % discount leads back to 100. With no share left the result is 0, which avoids
// dividing by zero.
Decimal vorRabatt(const Decimal& x, const Decimal& r) {
    const Decimal rest = minus(kHundert, r);
    return rest.sign() <= 0 ? Decimal() : r2(mal(geteilt(x, rest, 12), kHundert));
}
Decimal steuer(const Decimal& n, const Decimal& s) { return r2(geteilt(mal(n, steuersatz(s)), kHundert, 10)); }
void brutto(Betraege& b) { b.g = plus(plus(b.n1, b.v1), plus(b.n2, b.v2)); }

// P1 100, R 3, F1 5 and D 0 give N1 102, and at 19 % V1 19.38. The net must be set first because
// the VAT is taken from it.
void satz1Zeile(Betraege& b) {
    b.n1 = plus(plus(rabattiert(b.p1, b.r), b.f1), b.d);
    b.v1 = steuer(b.n1, b.s1);
}
void satz2Zeile(Betraege& b) {
    b.n2 = plus(rabattiert(b.p2, b.r), b.f2);
    b.v2 = steuer(b.n2, b.s2);
}
}  // namespace

Decimal r2(const Decimal& x) { return gerundet(x, 2); }
Decimal steuersatz(const Decimal& satz) { return satz.sign() < 0 ? Decimal() : satz; }

QString rabattFehler(const Decimal& r) {
    return r >= kHundert ? QStringLiteral("Rabatt muss unter 100 % liegen") : QString();
}

void nachEingabe(Betraege& b, Eingabe geaendert) {
    switch (geaendert) {
    case Eingabe::P1:
    case Eingabe::F1:
    case Eingabe::D:
    case Eingabe::Satz1:
        satz1Zeile(b);
        break;
    case Eingabe::R:
        // The amount before discount of rate 1 and the net of rate 2 stay.
        satz1Zeile(b);
        // A net of 90 without freight turns P2 into 100 when the discount changes to 10 %.
        b.p2 = vorRabatt(minus(b.n2, b.f2), b.r);
        b.v2 = steuer(b.n2, b.s2);
        break;
    case Eingabe::N1:
        b.p1 = vorRabatt(minus(minus(b.n1, b.f1), b.d), b.r);
        b.v1 = steuer(b.n1, b.s1);
        break;
    // A typed VAT amount is kept as entered; only the gross follows.
    case Eingabe::V1:
    case Eingabe::V2:
        break;
    case Eingabe::G:
        // A typed gross splits only while one rate is used; with two it stands alone.
        if (b.zweiSaetze)
            return;
        b.n1 = r2(geteilt(b.g, geteilt(plus(kHundert, steuersatz(b.s1)), kHundert, 10), 12));
        b.p1 = vorRabatt(minus(minus(b.n1, b.f1), b.d), b.r);
        // VAT is the remainder, not a fresh calculation, so N1 + V1 meets the typed gross to the
        // cent: 119 at 19 % splits into 100 and 19. The return keeps the final sum from replacing
        // the typed value.
        b.v1 = minus(b.g, b.n1);
        return;
    case Eingabe::P2:
    case Eingabe::F2:
    case Eingabe::Satz2:
        satz2Zeile(b);
        break;
    case Eingabe::N2:
        b.p2 = vorRabatt(minus(b.n2, b.f2), b.r);
        b.v2 = steuer(b.n2, b.s2);
        break;
    }
    brutto(b);
}

Decimal skontobetrag(const Decimal& g, const Decimal& c, const Decimal& k, const Decimal& prozent) {
    return r2(geteilt(mal(minus(minus(g, c), k), prozent), kHundert, 10));
}

}  // namespace mivo::purchase::invoices
