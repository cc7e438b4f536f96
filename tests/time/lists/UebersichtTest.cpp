// "Übersicht Arbeitszeiten": target, weekday hours and overtime, collected overtime on the
// weekend account, the carry-over, absence hours by their absence centre, days that count
// nowhere, the feature switch and the sheet as a spreadsheet program reads it.
#include "tests/time/lists/ListenTenant.h"

#include "frame/core/GlobalSettings.h"
#include "time/lists/Arbeitszeituebersicht.h"

#include <QTemporaryDir>

using namespace mivo;
namespace L = mivo::time::lists;

namespace mivo::test {
namespace {

// Kinds 1, 5, 8 and 12 go to the weekdays, 0, 6, 7 and 9 to 11 to the weekend, and 13 to 16 to
// neither sum. Kind 15 is the one that the test on 1 May relies on.
TEST(ZeitUebersicht, DayKindsGoToTheirSums) {
    using G = L::Tagesgruppe;
    const std::pair<int, G> faelle[] = {{1, G::Werktag},     {5, G::Werktag},     {8, G::Werktag},    {12, G::Werktag},
                                        {0, G::Wochenende},  {6, G::Wochenende},  {7, G::Wochenende}, {9, G::Wochenende},
                                        {10, G::Wochenende}, {11, G::Wochenende}, {13, G::Keine},     {14, G::Keine},
                                        {15, G::Keine},      {16, G::Keine}};
    for (const auto& [art, gruppe] : faelle)
        EXPECT_EQ(L::tagesgruppe(art), gruppe) << art;
}

// One week from Monday, 1 April, to Sunday, 7 April 2024, with a target of 5 * 8 = 40 hours for
// each of two employees: Adler works more than that, Berg less.
class ZeitUebersichtTenant : public ListenTenant {
protected:
    void SetUp() override {
        ListenTenant::SetUp();
        // The model has the 8 hour row of kind 8 from tagmodell and a row of kind 15 for 1 May,
        // also of 8 hours.
        modellId = tagmodell({{15, "07:00", "15:30", 8}});
        prod = kostenstelle("100", 0, "Produktion");
        urlaub = kostenstelle("900", 2, "Urlaub");
        // per_lsammel sends Adler's overtime to the weekend account; Berg does not have it.
        // per_nstueber is subtracted from the overtime before anything counts as creditable, 5
        // hours for Adler and 2 for Berg.
        adler = mitarbeiter("Adler", "Anna", modellId, {{t("per_lsammel"), true}, {t("per_nstueber"), 5}});
        berg = mitarbeiter("Berg", "Bert", modellId, {{t("per_nstueber"), 2}});
        // Adler: 50 weekday hours against 40 (a vacation day among them), 4 on Saturday and a
        // Sunday booking on a cost centre that does not exist.
        const double adlerTage[] = {8, 8, 18, 8, 8};
        for (int i = 0; i < 5; ++i) {
            const QDate d = kVon.addDays(i);
            const qint64 tg = tag(adler, d);
            // Tuesday's 8 hours carry the vacation centre. They count in the 50 weekday hours and
            // appear once more among the absences.
            stunden(tg, adler, d, adlerTage[i], prod, i == 1 ? urlaub : 0);
        }
        stunden(tag(adler, QDate(2024, 4, 6)), adler, QDate(2024, 4, 6), 4, prod);
        // 999 is not the key of a cost centre created here. If the report counted the booking, the
        // weekend account would be 16 instead of 14.
        stunden(tag(adler, QDate(2024, 4, 7)), adler, QDate(2024, 4, 7), 2, 999);
        // Berg: 35 weekday hours, 3 on Saturday.
        for (int i = 0; i < 5; ++i)
            stunden(tag(berg, kVon.addDays(i)), berg, kVon.addDays(i), 7, prod);
        stunden(tag(berg, QDate(2024, 4, 6)), berg, QDate(2024, 4, 6), 3, prod);
        // The carry-over is stored under the month in which it arose: the record for March serves
        // a period that begins in April.
        insert("zeitübertrag", "ztu_nid", {{t("ztu_nperid"), adler}, {t("ztu_njahr"), 2024}, {t("ztu_nmonat"), 3}, {t("ztu_nueber"), 3}});
    }
    const QDate kVon{2024, 4, 1}, kBis{2024, 4, 7};
    qint64 modellId = 0, prod = 0, urlaub = 0, adler = 0, berg = 0;
};

TEST_P(ZeitUebersichtTenant, CollectedOvertimeGoesToTheWeekendAccountAndShortfallStays) {
    const auto spalten = L::arbeitszeituebersicht(*db, {{}, kVon, kBis});
    ASSERT_EQ(spalten.size(), 2u);
    const L::Uebersichtsspalte& a = spalten[0];
    EXPECT_EQ(a.name, t("Adler"));
    EXPECT_DOUBLE_EQ(a.sollzeit, 40);
    EXPECT_DOUBLE_EQ(a.istzeit, 50) << "worked hours without an absence centre count on weekdays";
    // 50 - 40 = 10 hours of overtime, moved to the weekend account, which leaves 0 here.
    EXPECT_DOUBLE_EQ(a.ueberstunden, 0) << "collected";
    // 0 - 5 = -5. The payout below stays at 0 and does not turn negative.
    EXPECT_DOUBLE_EQ(a.anrechenbar, -5);
    EXPECT_DOUBLE_EQ(a.auszahlung, 0);
    EXPECT_DOUBLE_EQ(a.wochenende, 14) << "4 Saturday hours + 10 collected; the Sunday booking's centre does not exist";
    EXPECT_DOUBLE_EQ(a.uebertrag, 3);
    // The weekend account of 14 plus the carry-over of 3.
    EXPECT_DOUBLE_EQ(a.bestand(), 17);
    EXPECT_DOUBLE_EQ(a.fehl[1], 8) << "vacation by its absence centre";
    const L::Uebersichtsspalte& b = spalten[1];
    // 35 - 40 = -5, and less Berg's 2 hours -7. The shortfall is not set off against the 3
    // Saturday hours.
    EXPECT_DOUBLE_EQ(b.ueberstunden, -5);
    EXPECT_DOUBLE_EQ(b.anrechenbar, -7);
    EXPECT_DOUBLE_EQ(b.auszahlung, 0);
    EXPECT_DOUBLE_EQ(b.wochenende, 3);
    EXPECT_DOUBLE_EQ(b.uebertrag, 0) << "no record of the month before";
}

TEST_P(ZeitUebersichtTenant, FirstOfMayOnAWeekdayCountsNowhere) {
    const QDate mai(2024, 5, 1);  // a Wednesday with a row of kind 15
    // These 6 hours must appear in neither sum, while the day still adds 8 hours to the target.
    stunden(tag(berg, mai), berg, mai, 6, prod);
    stunden(tag(berg, mai.addDays(1)), berg, mai.addDays(1), 8, prod);
    stunden(tag(berg, QDate(2024, 5, 4)), berg, QDate(2024, 5, 4), 2, prod);
    const auto spalten = L::arbeitszeituebersicht(*db, {{berg, 0}, mai, QDate(2024, 5, 5)});
    ASSERT_EQ(spalten.size(), 1u);
    EXPECT_DOUBLE_EQ(spalten[0].istzeit, 8);
    EXPECT_DOUBLE_EQ(spalten[0].wochenende, 2);
    EXPECT_DOUBLE_EQ(spalten[0].sollzeit, 24) << "the 15 row's 8 hours on 1 May, 8 on Thursday and Friday";
}

TEST_P(ZeitUebersichtTenant, OneEmployeeAndTheSwitchThatLiftsItFromTheWeekdays) {
    auto spalten = L::arbeitszeituebersicht(*db, {{adler, 0}, kVon, kBis});
    ASSERT_EQ(spalten.size(), 1u);
    EXPECT_EQ(spalten[0].person, adler);
    // With the setting on, the chosen person no longer limits the weekday sums: Berg gets a column
    // as well.
    ASSERT_TRUE(frame::savetestsetting(t("arbeitszeit"), t("1")));
    spalten = L::arbeitszeituebersicht(*db, {{adler, 0}, kVon, kBis});
    ASSERT_EQ(spalten.size(), 2u);
    EXPECT_DOUBLE_EQ(spalten[1].istzeit, 35);
    // Berg has 3 hours booked on Saturday, so the 0 comes from the choice of Adler.
    EXPECT_DOUBLE_EQ(spalten[1].wochenende, 0) << "weekend sums only for the chosen one";
    EXPECT_TRUE(L::arbeitszeituebersicht(*db, {{}, kBis, kVon}).empty()) << "a begin after the end selects nothing";
}

TEST_P(ZeitUebersichtTenant, ALongerPeriodTakesItsFirstMonthsCarryOverAndName) {
    // SetUp has already stored 3 hours for March. With 7 for February the result shows which month
    // was taken: the one before the period's begin, not the one before its end.
    insert("zeitübertrag", "ztu_nid", {{t("ztu_nperid"), adler}, {t("ztu_njahr"), 2024}, {t("ztu_nmonat"), 2}, {t("ztu_nueber"), 7}});
    const QDate von(2024, 3, 1);
    const auto spalten = L::arbeitszeituebersicht(*db, {{adler, 0}, von, kBis});
    ASSERT_EQ(spalten.size(), 1u);
    EXPECT_DOUBLE_EQ(spalten[0].sollzeit, 26 * 8) << "21 weekdays of March and 5 of April";
    EXPECT_DOUBLE_EQ(spalten[0].uebertrag, 7) << "the record of the month before the first";
    // Written to a sheet in memory and read with text(), so this test needs no program to open a
    // file.
    output::Tabellenblatt b(t("x"));
    L::uebersichtSchreiben(b, spalten, von, kBis, kBis);
    // Rows and columns count from 0 here: row 24, column 0 is cell A25 of the saved sheet. The
    // name is that of the first month although the period ends in April.
    EXPECT_EQ(text(b, 24, 0), t("Urlaub März"));
    EXPECT_EQ(text(b, 16, 0), t("Wochenend ÜbStd März"));
}

TEST_P(ZeitUebersichtTenant, TheSheetReadsBackWithLabelsCodesAndTotals) {
    QTemporaryDir ordner;
    output::Tabellenmappe mappe;
    // The last date is the sheet's own date and lies outside the period; it comes back in the page
    // header.
    L::uebersichtSchreiben(mappe.blattHinten(t("Übersicht")), L::arbeitszeituebersicht(*db, {{}, kVon, kBis}), kVon, kBis,
                           QDate(2024, 4, 10));
    const QString datei = ordner.filePath(t("u.xlsx"));
    QString fehler;
    ASSERT_TRUE(mappe.schreiben(datei, fehler)) << fehler.toStdString();
    QString fehlt;
    const QJsonObject m = mappeLesen(datei, fehlt, true);
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    const QJsonObject c = zellen(m, t("Übersicht"));
    const auto v = [&](const char* zelle) { return c.value(t(zelle)).toObject().value(t("v")).toVariant(); };
    EXPECT_EQ(v("A1").toString(), t("Übersicht Arbeitszeiten 01.04.2024 - 07.04.2024"));
    EXPECT_EQ(v("C5").toString(), t("Adler"));
    EXPECT_EQ(v("D4").toString(), t("Bert"));
    EXPECT_EQ(v("F5").toString(), t("Gesamt")) << "one empty column, then the totals";
    // 50 hours of Adler and 35 of Berg. The employees stand in C and D, E stays empty.
    EXPECT_DOUBLE_EQ(v("F8").toDouble(), 85);
    EXPECT_DOUBLE_EQ(v("C17").toDouble(), 14);
    // D9 is Berg's overtime and C10 Adler's creditable hours. The values are equal by chance; C9
    // would be 0 and D10 -7, so a mixed-up row or column still shows.
    EXPECT_DOUBLE_EQ(v("D9").toDouble(), -5);
    EXPECT_DOUBLE_EQ(v("C10").toDouble(), -5);
    EXPECT_EQ(v("A25").toString(), t("Urlaub April"));
    EXPECT_EQ(v("B25").toString(), t("10302"));
    EXPECT_EQ(v("A27").toString(), t("Arztbesuch"));
    // The same label as in A25, now in the block that counts days: Adler's one vacation day of 8
    // hours gives 1.
    EXPECT_EQ(v("A35").toString(), t("Urlaub April")) << "days without the doctor's visit";
    EXPECT_DOUBLE_EQ(v("C35").toDouble(), 1);
    EXPECT_EQ(c.value(t("C7")).toObject().value(t("n")).toString(), t("0.00"));
    EXPECT_EQ(c.value(t("F9")).toObject().value(t("f")).toString(), t("C0C0C0"));
    const QJsonObject blatt = m.value(t("Übersicht")).toObject();
    // Rows 1 to 5 and columns A and B stay in view, that is the names above and the labels with
    // their codes on the left.
    EXPECT_EQ(blatt.value(t("freeze")).toString(), t("C6"));
    EXPECT_TRUE(blatt.value(t("landscape")).toBool());
    EXPECT_EQ(blatt.value(t("header")).toString(), t("10.04.2024"));
}

// One run per engine for the tests on the tenant; the table of day kinds is a plain TEST and needs
// no database.
INSTANTIATE_TEST_SUITE_P(Engines, ZeitUebersichtTenant, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
