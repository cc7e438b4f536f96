/*
 * Checks the pure calculations behind the working day: hours, overtime, model defaults, date
 * corrections, booking kinds and the splitting of references. They take plain values and need no
 * database, so simple tests with tables of cases suffice. Functions that may have nothing to
 * report return a result that can be empty, and one corrects its argument in place.
 */
#include "time/day/Tagesrechnung.h"

#include <gtest/gtest.h>

using namespace mivo::time;
using namespace mivo::time::day;

namespace {

// A converter of its own, as this test does without the tenant fixture and its header.
QString t(const char* s) { return QString::fromUtf8(s); }

TEST(Tagesrechnung, HoursAsHoursAndMinutes) {
    struct Fall { double stunden; const char* text; };
    // Minutes are rounded and may carry over: 1.999 hours are 119.94 minutes, so 120 and thus
    // 2:00. For -0.25 the sign has to be written separately, because the hour part is 0.
    for (const Fall& f : {Fall{7.5, "7:30"}, Fall{0, "0:00"}, Fall{8.25, "8:15"}, Fall{-0.25, "-0:15"}, Fall{1.999, "2:00"}})
        EXPECT_EQ(dectohm(f.stunden), t(f.text)) << f.stunden;
}

TEST(Tagesrechnung, OvertimeLessWhatTheContractSettles) {
    struct Fall { double ist, soll, abgegolten, ueber; };
    // The settled hours reduce a surplus only down to zero: 1.5 less 1 leaves 0.5, 1.5 less 2
    // gives 0. A shortfall such as 6 against 8 stays at -2 and is not enlarged.
    for (const Fall& f : {Fall{9.5, 8, 1, 0.5}, Fall{9.5, 8, 2, 0}, Fall{6, 8, 1, -2}, Fall{8, 8, 0, 0}})
        EXPECT_DOUBLE_EQ(ueberstunden(f.ist, f.soll, f.abgegolten), f.ueber) << f.ist << " " << f.abgegolten;
    EXPECT_EQ(sollStunden(kFeiertag, 8), 0);
    EXPECT_EQ(sollStunden(-3, 8), 8);  // outside the window: the sign does not count
    EXPECT_EQ(sollStunden(0, 8), 0);
}

TEST(Tagesrechnung, NightModelBreakAndHolidayTarget) {
    Tagesmodell m;
    m.art = 3;
    // The break of 0.5 expected below is the length of the one break entry, 02:00 to 02:30; the
    // other three are empty.
    m.modell.zeilen.push_back(Tagzeile{1, 3, t("22:00"), t("06:00"), 7.5, {t("02:00-02:30"), {}, {}, {}}});
    m.aktuell = 0;
    const Modellvorgabe v = modellvorgabe(m);
    EXPECT_DOUBLE_EQ(v.pause, 0.5);
    EXPECT_DOUBLE_EQ(v.soll, 7.5);
    EXPECT_EQ(v.pausen[0], t("02:00-02:30"));
    // On a holiday only the target falls to 0. The times remain, so a holiday that is worked can
    // still be filled from the model.
    m.art = kFeiertag;
    EXPECT_DOUBLE_EQ(modellvorgabe(m).soll, 0);
    EXPECT_EQ(modellvorgabe(m).von, t("22:00"));
    m.art = 0;
    EXPECT_TRUE(modellvorgabe(m).von.isEmpty());
}

TEST(Tagesrechnung, ToDateCheckedAgainstTheDay) {
    const QDate d(2024, 6, 5);
    // An empty result means the date is fine as it stands; a value is the date to use instead. An
    // end at 16:00 after a start at 08:00 belongs on the day itself, while 06:00 after 22:00 needs
    // the next date.
    EXPECT_EQ(amKorrektur(d, t("08:00"), t("16:00"), d.addDays(2)), d);
    EXPECT_EQ(amKorrektur(d, t("22:00"), t("06:00"), d), d.addDays(1));
    EXPECT_FALSE(amKorrektur(d, t("22:00"), t("06:00"), d.addDays(1)));
    EXPECT_FALSE(amKorrektur(d, t("08:00"), t("16:00"), d));
}

TEST(Tagesrechnung, BookingTimesToHours) {
    const QDate d(2024, 6, 5);
    struct Fall {
        const char* von;
        const char* bis;
        double teiler, pause;
        QDateTime ende;
        double brutto, netto;
    };
    for (const Fall& f : {Fall{"22:00", "06:00", 0, 0.5, QDateTime(d.addDays(1), QTime(6, 0)), 7.5, 7.5},
                          Fall{"08:00", "12:00", 0.5, 0, QDateTime(d, QTime(12, 0)), 4, 2},
                          Fall{"20:00", "00:00", 0, 0, QDateTime(d, QTime(0, 0)), -20, -20}}) {
        // The break comes from a function the caller supplies, here a fixed value per case. A
        // share of 0 leaves the net hours equal to the gross ones; 0.5 turns 4 hours into 2.
        const auto z = buchungszeit({d, {}, {}, t(f.von), t(f.bis), f.teiler}, [&](const QDateTime&, const QDateTime&) { return f.pause; });
        ASSERT_TRUE(z) << f.von;
        EXPECT_EQ(z->ende, f.ende) << f.von;
        EXPECT_DOUBLE_EQ(z->brutto, f.brutto) << f.von;
        EXPECT_DOUBLE_EQ(z->netto, f.netto) << f.von;
    }
    // No result for a span without length, nor for a time that does not exist on the clock.
    EXPECT_FALSE(buchungszeit({d, {}, {}, t("08:00"), t("08:00"), 0}, {}));
    EXPECT_FALSE(buchungszeit({d, {}, {}, t("08:00"), t("25:00"), 0}, {}));
}

TEST(Tagesrechnung, BookingDatesLimitedByTheDay) {
    const QDate d(2024, 6, 5);
    // Not const, because the check takes the date by reference and may change it: the day before
    // is moved up to the day itself. One day after is allowed, two are refused.
    QDate spaet = d.addDays(2), frueh = d.addDays(-1), morgen = d.addDays(1);
    EXPECT_EQ(buchungsdatum(d, spaet), Datumspruefung::Abgelehnt);
    EXPECT_EQ(buchungsdatum(d, frueh), Datumspruefung::Vorgezogen);
    EXPECT_EQ(frueh, d);
    EXPECT_EQ(buchungsdatum(d, morgen), Datumspruefung::Ok);
}

TEST(Tagesrechnung, BookingKindFromTheCostCentre) {
    struct Fall { int typ; int fehlzeit, kostenstelle, kostenart; };
    const int bisher = 2;
    for (const Fall& f : {Fall{2, 9, 9, 9}, Fall{3, 14, 14, 14}, Fall{5, 15, 15, 15}, Fall{9, 16, 16, bisher},
                          Fall{11, 18, 18, bisher}, Fall{16, 20, bisher, bisher}, Fall{0, 2, bisher, bisher}, Fall{42, 2, bisher, bisher}}) {
        // The current kind passed here is 5, not 2, which shows that the absence field falls back
        // to 2 for types without a rule. The other two fields keep the kind they were given.
        EXPECT_EQ(artNachKostenstelle(f.typ, Kostenfeld::Fehlzeit, 5), f.fehlzeit) << f.typ;
        EXPECT_EQ(artNachKostenstelle(f.typ, Kostenfeld::Kostenstelle, bisher), f.kostenstelle) << f.typ;
        EXPECT_EQ(artNachKostenstelle(f.typ, Kostenfeld::Kostenart, bisher), f.kostenart) << f.typ;
    }
}

TEST(Tagesrechnung, ReferenceSplitAtTheLastSeparator) {
    struct Fall { const char* text; bool beide; const char* nummer; const char* position; };
    // The flag admits the hyphen as a separator beside the slash. With both allowed the last one
    // in the text splits, so A/1-2 gives A/1 and 2; without the flag 2015-123 stays whole. Blanks
    // around the text are dropped.
    for (const Fall& f : {Fall{"4711/3", true, "4711", "3"}, Fall{"2015-123", true, "2015", "123"}, Fall{"2015-123", false, "2015-123", ""},
                          Fall{"A-1/2", true, "A-1", "2"}, Fall{"A/1-2", true, "A/1", "2"}, Fall{" 4711 ", true, "4711", ""}}) {
        const Referenz r = referenzTeilen(t(f.text), f.beide);
        EXPECT_EQ(r.nummer, t(f.nummer)) << f.text;
        EXPECT_EQ(r.position, t(f.position)) << f.text;
    }
}

}  // namespace
