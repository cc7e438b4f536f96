// The arithmetic of one laser part's recomputation, over a fixture part.
#include "articles/laser/LaserRechnung.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace mivo::articles::laser {
namespace {

// Takes only literals that parse as a number, since the parse result is dereferenced straight
// away.
Decimal d(const char* s) { return *Decimal::parse(QString::fromUtf8(s)); }

// Plate 3000 x 1500 with margin 10, part 200 x 100 with allowance 5, 20 pieces, nothing else.
LaserEingaben teil() {
    // A valid baseline that each row changes in a few fields. The cutting speeds geschw1 and
    // geschw2 stay unset, so a row that needs a cutting time has to set one.
    LaserEingaben e;
    e.platteB = d("3000");
    e.platteH = d("1500");
    e.rand = d("10");
    e.b = d("200");
    e.h = d("100");
    e.zugabe = d("5");
    e.menge = d("20");
    // The ...Geschw fields choose which speed a cut is counted under, not how fast it is: 1 lands
    // in index 0 of the result's lengths, 2 in index 1, and 0 in neither.
    e.lochGeschw = {1, 1, 1, 1};
    e.ausGeschw = {1, 1, 1};
    e.konturGeschw = e.aussenGeschw = e.innenGeschw = e.gesamtGeschw = 2;
    // Lead-in in mm, added once for each hole or diameter that is cut.
    e.wege = d("5");
    return e;
}

// One row of the table: aendern adjusts a fresh baseline part, then pruefen sees the result
// computed from it.
struct Fall {
    const char* name;
    std::function<void(LaserEingaben&)> aendern;
    std::function<void(const LaserErgebnis&)> pruefen;
};

TEST(LaserRechnung, FiguresOfTheCases) {
    const Fall faelle[] = {
        {"parts per plate: one decimal across and along, whole parts multiplied", [](LaserEingaben&) {},
         [](const LaserErgebnis& r) {
             // The margin comes off both edges and the allowance is added to the part: 2980 / 205
             // = 14.536 gives 14.5, and 1480 / 105 = 14.095 rounds up to 14.1.
             EXPECT_EQ(r.x, d("14.5"));
             EXPECT_EQ(r.y, d("14.1"));
             // Only whole parts count, 14 x 14. Multiplying the decimals 14.5 and 14.1 would give
             // 204.45.
             EXPECT_EQ(r.stueck, d("196"));
         }},
        {"a part wider than the plate: nothing on it, no weight, material or set-up",
         [](LaserEingaben& e) {
             // 2980 / 3105 is 0.96, which reads 1.0 at one decimal, yet the part does not fit and
             // the count has to be 0.
             e.b = d("3100");
             e.gewichtQm = d("23.55");
             e.preisKg = d("2");
             e.ruestSatz = d("60");
             e.ruestZeit = d("30");
         },
         [](const LaserErgebnis& r) {
             EXPECT_EQ(r.stueck, Decimal());
             EXPECT_EQ(r.gewicht, Decimal());
             EXPECT_EQ(r.materialKosten, Decimal());
             // With no parts on the plate there is no number of pieces to spread the set-up over,
             // so the cost is 0 instead of a division by zero.
             EXPECT_EQ(r.ruestKosten, Decimal());
         }},
        {"... unless weight and pieces per set-up were typed",
         [](LaserEingaben& e) {
             e.b = d("3100");
             e.preisKg = d("2");
             e.gewicht = d("1.5");
             e.gewichtGetippt = true;
             e.st2 = d("10");
             e.ruestSatz = d("60");
             e.ruestZeit = d("30");
         },
         [](const LaserErgebnis& r) {
             // The typed weight replaces the one derived from the plate, so 1.5 x 2 is charged
             // although no part fits.
             EXPECT_EQ(r.materialKosten, d("3.00"));
             EXPECT_EQ(r.ruestKosten, d("3.00")) << "60 x 30 / 60 over 10";
         }},
        {"4 holes of 10 mm at speed 1 with lead-in 5",
         [](LaserEingaben& e) {
             e.lochAnzahl[0] = d("4");
             e.lochDu[0] = d("10");
         },
         [](const LaserErgebnis& r) {
             // Each hole is its circumference plus the lead-in: 4 x (10π + 5) = 145.66. The length
             // in mm keeps more digits because of π, so it is cut to two places for the
             // comparison.
             EXPECT_EQ(*r.laengeMm[0].rescaled(2), d("145.66"));
             // 145.66 mm is 0.14566 m, rounded to two places.
             EXPECT_EQ(r.laengeM[0], d("0.15"));
             EXPECT_EQ(r.laengeMm[1], Decimal());
             EXPECT_EQ(r.anstiche, 4);
         }},
        {"the same row at speed 2 counts there",
         [](LaserEingaben& e) {
             e.lochAnzahl[0] = d("4");
             e.lochDu[0] = d("10");
             e.lochGeschw[0] = 2;
         },
         [](const LaserErgebnis& r) {
             EXPECT_EQ(*r.laengeMm[1].rescaled(2), d("145.66"));
             EXPECT_EQ(r.laengeMm[0], Decimal());
         }},
        {"speed choice 0: no length, but the pierces",
         [](LaserEingaben& e) {
             e.lochAnzahl[0] = d("4");
             e.lochDu[0] = d("10");
             e.lochGeschw[0] = 0;
             e.konturB = d("200");
             e.konturGeschw = 0;
             e.duAussen = d("50");
             e.duInnen = d("20");
             e.gesamtLaenge = d("100");
         },
         [](const LaserErgebnis& r) {
             EXPECT_EQ(r.laengeMm[0], Decimal());
             // The outer and inner diameter each get a lead-in, while the total length is added as
             // typed. The holes and the contour have choice 0 and add nothing here.
             EXPECT_EQ(*r.laengeMm[1].rescaled(2), d("329.91")) << "50π + 5 + 20π + 5 + 100";
             EXPECT_EQ(r.anstiche, 8) << "4 holes, contour, two diameters, total length";
         }},
        {"speed 0: time and cost 0",
         [](LaserEingaben& e) {
             e.konturB = d("200");
             e.konturH = d("100");
             e.stundensatz = d("120");
         },
         [](const LaserErgebnis& r) {
             // The contour is the perimeter, 2 x (200 + 100) = 600 mm. It is counted even though
             // geschw2 is unset, and only the time and cost that would divide by that speed fall
             // to 0.
             EXPECT_EQ(r.laengeM[1], d("0.60"));
             EXPECT_EQ(r.zeit2, Decimal());
             EXPECT_EQ(r.kosten2, Decimal());
         }},
        {"50 pieces at 20 per plate spread the set-up over 20",
         [](LaserEingaben& e) {
             e.menge = d("50");
             e.stueck = d("20");
             e.ruestSatz = d("60");
             e.ruestZeit = d("40");
         },
         [](const LaserErgebnis& r) {
             // Pieces per set-up is the smaller of quantity and pieces per plate, here min(50,
             // 20).
             EXPECT_EQ(r.st2, d("20"));
             // 40 minutes at 60 an hour are 40.00, over 20 pieces.
             EXPECT_EQ(r.ruestKosten, d("2.00"));
         }},
        {"10 pieces at 20 per plate over 10",
         [](LaserEingaben& e) {
             e.menge = d("10");
             e.stueck = d("20");
             e.ruestSatz = d("60");
             e.ruestZeit = d("40");
         },
         [](const LaserErgebnis& r) {
             EXPECT_EQ(r.st2, d("10"));
             // The same 40.00 over min(10, 20) = 10 pieces, so a short run carries more set-up per
             // piece.
             EXPECT_EQ(r.ruestKosten, d("4.00"));
         }},
        {"gas of the whole quantity over the pieces per set-up",
         [](LaserEingaben& e) {
             e.menge = d("50");
             e.stueck = d("20");
             e.gesamtLaenge = d("1000");
             e.geschw2 = d("1");
             e.duese = d("2");
             e.druck = d("10");
             e.gaspreis = d("0.01");
         },
         [](const LaserErgebnis& r) {
             // 1000 mm at speed 1 take one minute per piece, times the quantity of 50.
             EXPECT_EQ(r.gesamtMinuten, d("50"));
             EXPECT_EQ(r.gasLiter, d("1620.650")) << "(4 x 0.785 x 10 + 1.013) x 50";
             // Divided by the 20 pieces per set-up, not by the 50 ordered: 1620.65 / 20 = 81.0325.
             // At 0.01 a litre that becomes 0.81.
             EXPECT_EQ(r.gasLiterTeil, d("81.03"));
             EXPECT_EQ(r.gasKosten, d("0.81"));
         }},
        {"\"ausweisen\": programming per part 0",
         [](LaserEingaben& e) {
             e.programmKosten = d("40");
             e.ausweisen = true;
         },
         [](const LaserErgebnis& r) { EXPECT_EQ(r.programmKosten, Decimal()); }},
        {"programming over the costed quantity",
         [](LaserEingaben& e) { e.programmKosten = d("40"); },
         [](const LaserErgebnis& r) { EXPECT_EQ(r.programmKosten, d("2.00")); }},
        {"distribution time on the time costs only",
         [](LaserEingaben& e) {
             // The values of a step are minutes, set-up minutes, a factor on the minutes and an
             // hourly rate: 4 x 1 at 60 an hour is 4.00.
             e.schritte = {{d("4"), d("0"), d("1"), d("60")}};
             e.gewicht = d("3");
             e.gewichtGetippt = true;
             e.preisKg = d("2");
             e.verteilzeit = d("10");
         },
         [](const LaserErgebnis& r) {
             EXPECT_EQ(r.zeitkosten, d("4.00"));
             // 10 % of the 4.00 time costs. The subtotal of 10.00 also holds 3 x 2 = 6.00 of
             // material, which must not raise this figure.
             EXPECT_EQ(r.verteilzeit, d("0.40"));
             EXPECT_EQ(r.zwischensumme, d("10.00"));
             EXPECT_EQ(r.summe, d("10.40"));
         }},
        {"cash discount 2 % on 98.00",
         [](LaserEingaben& e) {
             e.gewicht = d("49");
             e.gewichtGetippt = true;
             e.preisKg = d("2");
             e.skonto = d("2");
         },
         [](const LaserErgebnis& r) {
             // The discount is a share of the final sum, not of the 98.00: 98 / (1 - 0.02) =
             // 100.00. Taking 2 % of 98.00 would give 1.96 and leave the price short once the
             // customer deducts it.
             EXPECT_EQ(r.skonto, d("2.00"));
             EXPECT_EQ(r.summe, d("100.00"));
         }},
        {"material surcharge, surcharge and extra amount on the running total",
         [](LaserEingaben& e) {
             e.gewicht = d("50");
             e.gewichtGetippt = true;
             e.preisKg = d("2");
             e.materialAufschlag = d("15");
             e.zuschlag = d("10");
             e.extra = d("1.50");
         },
         [](const LaserErgebnis& r) {
             EXPECT_EQ(r.materialAufschlag, d("15.00"));
             // 10 % of 115.00, so the material surcharge is already included and the extra amount
             // is not. The sum is then 100 + 15 + 11.50 + 1.50.
             EXPECT_EQ(r.zuschlag, d("11.50"));
             EXPECT_EQ(r.summe, d("128.00"));
         }},
        {"a typed cutting time stays beside the computed one",
         [](LaserEingaben& e) {
             e.konturB = d("200");
             e.konturH = d("100");
             e.konturGeschw = 1;
             e.geschw1 = d("3");
             e.stundensatz = d("60");
             e.schneiden = d("5");
             e.zeitGetippt = true;
         },
         [](const LaserErgebnis& r) {
             // The suggestion is still worked out, 0.60 m / 3 = 0.20, while cost and displayed
             // time follow the typed 5 minutes.
             EXPECT_EQ(r.zeit1Vorschlag, d("0.20"));
             EXPECT_EQ(r.zeit1, d("5"));
             EXPECT_EQ(r.kosten1, d("5.00"));
             EXPECT_EQ(r.zeitJeTeil, QStringLiteral("5'0''"));
         }},
        {"further steps: set-up over the quantity, each row rounded",
         [](LaserEingaben& e) {
             // Set-up minutes are spread over the quantity of 20, so the first step is 1 x 2 + 30
             // / 20 = 3.50 and the second adds 0.33.
             e.schritte = {{d("1"), d("30"), d("2"), d("60")}, {d("0.333"), d("0"), d("1"), d("60")}};
         },
         [](const LaserErgebnis& r) { EXPECT_EQ(r.weitere, d("3.83")) << "(2 + 30/20) + 0.333"; }},
    };
    for (const Fall& f : faelle) {
        // Failed expectations do not stop the loop, so the trace tells which row a message belongs
        // to.
        SCOPED_TRACE(f.name);
        // Built anew for every row, so no change leaks into the next one.
        LaserEingaben e = teil();
        f.aendern(e);
        f.pruefen(rechnen(e));
    }
}

TEST(LaserRechnung, MinutesAndSecondsOfTheCuttingTime) {
    EXPECT_EQ(minutenSekunden(d("2.5")), QStringLiteral("2'30''"));
    EXPECT_EQ(minutenSekunden(d("0")), QStringLiteral("0'0''"));
    // 2.999 minutes are 179.94 seconds. Rounding has to carry into the minutes, giving 3'0'' and
    // not 2'60''.
    EXPECT_EQ(minutenSekunden(d("2.999")), QStringLiteral("3'0''"));
}

TEST(LaserRechnung, BadInputIsRefusedWithItsMessage) {
    struct Boese {
        const char* name;
        std::function<void(LaserEingaben&)> aendern;
        // A fragment that must occur in the message, so the rest of its wording may change.
        const char* meldung;
    };
    // Each row spoils one field. The third hole row is used so that a check of the first row alone
    // would not pass, and a discount of 100 % would make the divisor 1 - 1 = 0.
    const Boese faelle[] = {
        {"negative width", [](LaserEingaben& e) { e.b = d("-1"); }, "nicht negativ"},
        {"negative speed", [](LaserEingaben& e) { e.geschw1 = d("-2"); }, "nicht negativ"},
        {"negative allowance", [](LaserEingaben& e) { e.zugabe = d("-5"); }, "nicht negativ"},
        {"negative hole count", [](LaserEingaben& e) { e.lochAnzahl[2] = d("-1"); }, "nicht negativ"},
        {"cash discount of 100 %", [](LaserEingaben& e) { e.skonto = d("100"); }, "Skonto muss unter 100 % liegen"},
    };
    for (const Boese& f : faelle) {
        LaserEingaben e = teil();
        f.aendern(e);
        EXPECT_TRUE(eingabeFehler(e).contains(QString::fromUtf8(f.meldung))) << f.name;
        // The same input must both yield a message and make the calculation throw, so a caller
        // that skips the check gets no figures.
        EXPECT_THROW(rechnen(e), std::invalid_argument) << f.name;
    }
    // The unchanged baseline is accepted, which shows that the refusals above come from the
    // changed field.
    EXPECT_TRUE(eingabeFehler(teil()).isEmpty());
}

}  // namespace
}  // namespace mivo::articles::laser
