/*
 * Checks the overtime calculation and its printed block on hand-made month accounts, without a
 * database. ueberstundenRechnen combines an account, the person's rules, the opening balance and
 * the overtime taken into hours to pay and hours to credit. ueberstundenblock then lays that
 * result out as rows, so it has to be given the same account and rules as the calculation.
 * Expected values are worked out by hand from round inputs.
 */
#include "time/accounts/Ueberstunden.h"

#include <gtest/gtest.h>

using namespace mivo::time::accounts;

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// Sets only the totals and the period; weekend hours, minimum hours and the accounting kind keep
// their defaults until a test changes them. The month 3 is what the "im März" row texts come from.
Monatskonto monat(double ist, double soll) {
    Monatskonto k;
    k.person = 1;
    k.zeitraum = {QDate(2025, 3, 1), QDate(2025, 3, 31), 3, 2025};
    k.istMonat = ist;
    k.sollMonat = soll;
    return k;
}

// One parameter row: the first six values are inputs, two of them the collect switches, and the
// last six are the expected results. The rows are filled by position, so the order of the fields
// matters.
struct Fall {
    const char* name;
    double ist, soll, imVertrag, genommen;
    bool sammeln, zuschlaegeSammeln;
    double monat, netto, zuschlag, gesamt, angerechnet, ausbezahlt;
};

class Monatsueberstunden : public ::testing::TestWithParam<Fall> {};

// Opening balance 20, 1.5 paid in the month: the carry-over is balance + credited - paid.
TEST_P(Monatsueberstunden, FiguresAndSplit) {
    const Fall& f = GetParam();
    Ueberstundenregeln r;
    r.imVertrag = f.imVertrag;
    r.zuschlag = 25;
    r.sammeln = f.sammeln;
    r.zuschlaegeSammeln = f.zuschlaegeSammeln;
    const Ueberstunden u = ueberstundenRechnen(monat(f.ist, f.soll), r, {20, 1.5}, f.genommen, Optionen{});
    EXPECT_DOUBLE_EQ(u.monat, f.monat);
    EXPECT_DOUBLE_EQ(u.netto, f.netto);
    EXPECT_DOUBLE_EQ(u.zuschlag, f.zuschlag);
    EXPECT_DOUBLE_EQ(u.gesamt, f.gesamt);
    EXPECT_DOUBLE_EQ(u.angerechnet, f.angerechnet);
    EXPECT_DOUBLE_EQ(u.ausbezahlt, f.ausbezahlt);
    EXPECT_DOUBLE_EQ(u.uebertrag, 20 + f.angerechnet - 1.5);
}

// In the first three rows 170 - 160 = 10, less 5 allowed and 2 taken, leaves 3, and 25 % of it is
// 0.75. The switches only decide whether hours and surcharge are credited or paid. The allowance
// uses up no more than the overtime there is: 4 - 4 - 2 = -2, and a shortfall of -6 is not reduced
// by it, giving -7. Negative results bear no surcharge and go to the account even when nothing is
// collected.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Monatsueberstunden,
    ::testing::Values(Fall{"paid", 170, 160, 5, 2, false, false, 10, 3, 0.75, 3.75, 0, 3.75},
                      Fall{"collected", 170, 160, 5, 2, true, true, 10, 3, 0.75, 3.75, 3.75, 0},
                      Fall{"onlySurchargeCollected", 170, 160, 5, 2, false, true, 10, 3, 0.75, 3.75, 0.75, 3},
                      Fall{"withinAllowance", 164, 160, 5, 2, false, false, 4, -2, 0, -2, -2, 0},
                      Fall{"short", 154, 160, 5, 1, false, false, -6, -7, 0, -7, -7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ueberstunden, WeekendApartEachCategoryPaidOrCreditedOnItsOwn) {
    // The 166 h already contain the 6 and 4 weekend hours. They are taken out of the month's
    // overtime and accounted for separately, so that they do not count twice.
    Monatskonto k = monat(166, 160);
    k.ueberSamstag = 6;
    k.ueberSonntag = 4;
    Ueberstundenregeln r;
    r.trennen = true;
    r.zuschlagSamstag = 25;
    r.zuschlagSonntag = 50;
    r.samstagSammeln = true;  // Saturday hours to the account, their surcharge paid
    const Ueberstunden u = ueberstundenRechnen(k, r, {}, 0, Optionen{});
    EXPECT_DOUBLE_EQ(u.monat, -4);  // 6 - 6 - 4
    EXPECT_DOUBLE_EQ(u.samstagZuschlag, 1.5);
    EXPECT_DOUBLE_EQ(u.sonntagZuschlag, 2);
    EXPECT_DOUBLE_EQ(u.gesamt, -4 + 6 + 1.5 + 4 + 2);
    EXPECT_DOUBLE_EQ(u.angerechnet, -4 + 6);      // the month's shortfall and the collected Saturday
    EXPECT_DOUBLE_EQ(u.ausbezahlt, 1.5 + 4 + 2);  // never below 0
    EXPECT_DOUBLE_EQ(u.uebertrag, 2);
}

TEST(Ueberstunden, OptionsAndAccountingKinds) {
    // These rules are changed step by step through the test: sammeln stays on from here, so the
    // order of the blocks matters.
    Ueberstundenregeln r;
    r.zuschlag = 10;
    Optionen ohneDruck;
    ohneDruck.ueberstundenDrucken = false;
    r.sammeln = true;
    // The account is credited whether or not the block is printed.
    EXPECT_DOUBLE_EQ(ueberstundenRechnen(monat(170, 160), r, {5, 0}, 0, ohneDruck).uebertrag, 5 + 10);
    Optionen keineSoll;
    keineSoll.keineSollwerte = true;
    EXPECT_DOUBLE_EQ(ueberstundenRechnen(monat(170, 160), r, {}, 0, keineSoll).monat, 0);
    // Monthly minimum hours replace the day targets.
    Monatskonto mindest = monat(170, 160);
    mindest.sollzeit = 150;
    EXPECT_DOUBLE_EQ(ueberstundenRechnen(mindest, r, {}, 0, Optionen{}).monat, 20);
    // Weekly accounting: the surcharge stands on the positive week overtimes.
    Monatskonto woche = monat(170, 160);
    woche.abrechnung = Abrechnung::Woche;
    woche.zuschlagsbasis = 14;
    // The base of 14 h is used instead of the month's overtime of 10 h, which would give a
    // surcharge of just 1.
    const Ueberstunden w = ueberstundenRechnen(woche, r, {}, 0, Optionen{});
    EXPECT_DOUBLE_EQ(w.basis, 14);
    EXPECT_DOUBLE_EQ(w.zuschlag, 1.4);
    // Band amounts: net of the rounded break, credited with the surcharge collect flag.
    r.zuschlaegeSammeln = true;
    // The month itself has no overtime, so the account moves by the band alone. The break of 0.504
    // h is rounded to 0.5, leaving 16 h, and 25 % of that is 4.
    const Ueberstunden b =
        ueberstundenRechnen(monat(160, 160), r, {}, 0, Optionen{}, {{t("Nachtstunden (Mo-Fr)"), t("22:00-06:00"), 25, 16.5, 0.504}});
    ASSERT_EQ(b.baender.size(), 1u);
    EXPECT_DOUBLE_EQ(b.baender[0].netto, 16);
    EXPECT_DOUBLE_EQ(b.baender[0].betrag, 4);
    EXPECT_DOUBLE_EQ(b.angerechnet, 4);
    EXPECT_DOUBLE_EQ(b.ausbezahlt, 0);
}

// Cells are addressed from 0, so index 1 is column B. A row without that cell gives an empty
// string, which keeps spacer rows visible in the comparison.
QStringList spalteB(const Block& b) {
    QStringList out;
    for (const Blockzeile& z : b.zeilen)
        out << (z.zelle(1) ? z.zelle(1)->wert.toString() : QString());
    return out;
}

TEST(Ueberstundenblock, RowsGapsAndShading) {
    Monatskonto k = monat(170, 160);
    Ueberstundenregeln r;
    r.zuschlag = 25;
    r.imVertrag = 0;
    Kontoeinstellungen e;
    // The band of 4 h at 25 % amounts to 1 h. The month total does not include it: 10 - 2 = 8 h
    // plus 2 h surcharge.
    const Ueberstunden u = ueberstundenRechnen(k, r, {20, 1.5}, 2, Optionen{}, {{t("Nacht"), t(""), 25, 4, 0}});
    const Block b = ueberstundenblock(k, r, u, Optionen{}, e);
    EXPECT_EQ(spalteB(b), (QStringList{t("Geleistete Stunden (IST)/Zu leistende Stunden (Soll)"), t("Überstunden"),
                                       t("genommene Überstunden "), QString(), t("Überstunden im März"), QString(), t("Nacht"),
                                       QString(), t("Überstunden ausbezahlen/aufs Überstundenkonto"), t("Überstundenkonto "),
                                       t("neue Überstunden"), t("Bezahlte Überstunden im März"), t("Übertrag in Folgemonat")}));
    EXPECT_EQ(b.zeilen[4].zelle(3)->wert.toString(), t("25,00 %"));
    EXPECT_TRUE(b.zeilen[4].zelle(8)->fett);
    EXPECT_DOUBLE_EQ(b.zeilen[4].zelle(8)->wert.toDouble(), u.monatGesamt);  // before the band amounts
    EXPECT_EQ(b.zeilen[6].zelle(7)->wert.toDouble(), 1);                      // band amount paid: column H
    ASSERT_EQ(b.flaechen.size(), 2u);
    EXPECT_EQ(b.flaechen[0].bisZeile, 8);
    EXPECT_EQ(b.flaechen[1].vonZeile, 9);
    EXPECT_EQ(b.flaechen[1].bisZeile, 12);

    // Allowance before time taken, weekend rows in place of the gap, no band rows.
    r.imVertrag = 5;
    r.trennen = true;
    e.abgegolteneZuerst = true;
    const Block c = ueberstundenblock(k, r, ueberstundenRechnen(k, r, {}, 2, Optionen{}), Optionen{}, e);
    // Both weekend rows appear as soon as trennen is set, although this account has no weekend
    // hours.
    const QStringList texte = spalteB(c);
    EXPECT_EQ(texte.mid(2, 5), (QStringList{t("Lt. Vertrag abgegoltene Überstunden "), t("genommene Überstunden "),
                                            t("Überstunden im März"), t("Überstunden im März (Samstagsarbeit)"),
                                            t("Überstunden im März (Sonntagsarbeit)")}));
    EXPECT_EQ(texte[7], t("Überstunden ausbezahlen/aufs Überstundenkonto"));
}

}  // namespace
