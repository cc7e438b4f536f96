// The amount arithmetic of an incoming invoice as one table: the edited box, the amounts
// before, what follows.
#include "purchase/invoices/Rechnungsbetraege.h"

#include <gtest/gtest.h>

namespace mivo::purchase::invoices {
namespace {

using db::Decimal;
// `t` must be a valid number, since the result of the parse is dereferenced directly.
Decimal d(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }

// `vorher` already holds the typed value in the edited box, the way nachEingabe() finds it. The
// expected columns come in another order than the arguments of b().
struct Fall {
    const char* name;
    Betraege vorher;
    Eingabe box;
    // expected N1, V1, G, P1, P2, V2
    const char *n1, *v1, *g, *p1, *p2, *v2;
};

// Fills the amounts in the order of the table's columns. The fourth parameter is called `dd`
// because `d` would hide the parse function used in the body.
Betraege b(const char* p1, const char* r, const char* f1, const char* dd, const char* n1, const char* v1, const char* n2, const char* f2,
           const char* p2, const char* v2, const char* g, const char* s1, const char* s2, bool zwei = false) {
    Betraege x;
    x.p1 = d(p1), x.r = d(r), x.f1 = d(f1), x.d = d(dd), x.n1 = d(n1), x.v1 = d(v1);
    x.n2 = d(n2), x.f2 = d(f2), x.p2 = d(p2), x.v2 = d(v2), x.g = d(g), x.s1 = d(s1), x.s2 = d(s2);
    x.zweiSaetze = zwei;
    return x;
}

TEST(Rechnungsbetraege, EachEditedBoxRecomputesTheOthers) {
    // Worked numbers: with 10 % discount, N2 90 leads back to P2 90 / 0.9 = 100.00, and 900 + 171
    // + 90 + 6.30 = 1167.30. Freight and difference come after the discount: 1000 × 0.9 + 50 −
    // 0.40 = 949.60, with VAT 180.424 rounded to 180.42. Backwards, (950 − 50) / 0.9 = 1000. With
    // two rates a typed gross of 500 cannot be split, so the parts stay at their sum of 70.20.
    const std::vector<Fall> faelle = {
        {"P1 1000 at 19 %", b("1000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "19", "0"), Eingabe::P1,
         "1000.00", "190.00", "1190.00", "1000", "0", "0"},
        {"discount 10 % keeps P1 and N2, recomputes P2",
         b("1000", "10", "0", "0", "1000", "190", "90", "0", "100", "6.30", "1196.30", "19", "7", true), Eingabe::R,
         "900.00", "171.00", "1167.30", "1000", "100.00", "6.30"},
        {"discount 10 % with one rate", b("1000", "10", "0", "0", "1000", "190", "0", "0", "0", "0", "1190", "19", "0"), Eingabe::R,
         "900.00", "171.00", "1071.00", "1000", "0.00", "0.00"},
        {"typed gross with one rate", b("0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "119", "19", "0"), Eingabe::G,
         "100.00", "19.00", "119", "100.00", "0", "0"},
        {"typed gross with two rates stands alone",
         b("50", "0", "0", "0", "50", "9.50", "10", "0", "10", "0.70", "500", "19", "7", true), Eingabe::G,
         "50", "9.50", "500", "50", "10", "0.70"},
        {"freight and difference are not discounted", b("1000", "10", "50", "-0.40", "0", "0", "0", "0", "0", "0", "0", "19", "0"),
         Eingabe::F1, "949.60", "180.42", "1130.02", "1000", "0", "0"},
        {"typed net of rate 1 back to the amount before discount",
         b("0", "10", "50", "0", "950", "0", "0", "0", "0", "0", "0", "19", "0"), Eingabe::N1, "950", "180.50", "1130.50", "1000.00", "0", "0"},
        {"a typed VAT amount only adds up", b("100", "0", "0", "0", "100", "20", "0", "0", "0", "0", "119", "19", "0"), Eingabe::V1,
         "100", "20", "120", "100", "0", "0"},
        {"rate 2 with its freight", b("0", "0", "0", "0", "0", "0", "0", "5", "100", "0", "0", "19", "7", true), Eingabe::P2,
         "0", "0", "112.35", "0", "100", "7.35"},
        {"a rate without tax (negative) gives no VAT", b("100", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-1", "0"), Eingabe::P1,
         "100.00", "0.00", "100.00", "100", "0", "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Betraege x = f.vorher;
        nachEingabe(x, f.box);
        // All six amounts are compared in every case, so an amount that must stay untouched is
        // checked too. N2 has no column of its own but shows in G.
        EXPECT_EQ(x.n1, d(f.n1)) << x.n1.toString().toStdString();
        EXPECT_EQ(x.v1, d(f.v1)) << x.v1.toString().toStdString();
        EXPECT_EQ(x.g, d(f.g)) << x.g.toString().toStdString();
        EXPECT_EQ(x.p1, d(f.p1)) << x.p1.toString().toStdString();
        EXPECT_EQ(x.p2, d(f.p2)) << x.p2.toString().toStdString();
        EXPECT_EQ(x.v2, d(f.v2)) << x.v2.toString().toStdString();
    }
}

TEST(Rechnungsbetraege, DiscountBelowHundredAndCashDiscountAmounts) {
    // The limit itself is refused: at 100 % the factor 1 − R/100 is 0, and the way back from the
    // net to the amount before discount would divide by it.
    EXPECT_EQ(rabattFehler(d("100")), QStringLiteral("Rabatt muss unter 100 % liegen"));
    EXPECT_EQ(rabattFehler(d("150")), QStringLiteral("Rabatt muss unter 100 % liegen"));
    EXPECT_TRUE(rabattFehler(d("99.99")).isEmpty());
    struct S {
        const char *g, *c, *k, *p, *erwartet;
    };
    // The second and third amounts are taken off before the percentage: (1190 − 190) × 2 % = 20.00
    // and (1190 − 119) × 3 % = 32.13. The last case fixes the rounding, where 0.25 × 2 % = 0.005
    // goes up to 0.01.
    for (const S& s : std::vector<S>{{"1190", "0", "0", "2", "23.80"},
                                     {"1190", "190", "0", "2", "20.00"},
                                     {"1190", "0", "119", "3", "32.13"},
                                     {"0.25", "0", "0", "2", "0.01"}}) {
        SCOPED_TRACE(s.erwartet);
        EXPECT_EQ(skontobetrag(d(s.g), d(s.c), d(s.k), d(s.p)), d(s.erwartet));
    }
}

}  // namespace
}  // namespace mivo::purchase::invoices
