/*
 * Checks the vacation entitlement rows and the vacation calendar against data stored through the
 * tenant fixture. The tests store persons, cost centres, bookings and carry-over records, call the
 * list functions and compare their figures, and two of them then print the same data to a PDF and
 * search its text. Printing needs a context whose program folder points at the source tree. The
 * parameterised tests run on every engine, and the searches in the PDF text are skipped when
 * pdftotext is missing.
 */
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/time/lists/UrlaubTenant.h"

#include "output/PrintContext.h"
#include "time/Abwesenheit.h"
#include "time/lists/Urlaubsanspruch.h"
#include "time/lists/Urlaubsliste.h"

#include <QDir>
#include <QStandardPaths>

using namespace mivo;
using namespace mivo::time::lists;
using mivo::test::t;

namespace {

// The day given is moved back ten days and then set to the first of its month. 5 March becomes 23
// February, so February is chosen, and 5 January reaches back into December of the year before. 11
// March is the earliest day that stays in March, because ten days back is exactly 1 March.
TEST(Urlaubsanspruch, StartsOnTheMonthOfTenDaysAgo) {
    EXPECT_EQ(urlaubsanspruchMonat(QDate(2025, 3, 5)), QDate(2025, 2, 1));
    EXPECT_EQ(urlaubsanspruchMonat(QDate(2025, 1, 5)), QDate(2024, 12, 1));
    EXPECT_EQ(urlaubsanspruchMonat(QDate(2025, 3, 11)), QDate(2025, 3, 1));
}

class Urlaubslisten : public test::UrlaubTenant {
protected:
    // Must run before a print call, since the report looks for its files below the program folder
    // and the tests run from a build without an installation.
    static void ausQuellen(output::PrintContext& c) { c.programFolder = t(MIVO_SOURCE_ROOT); }
    // The file lands in the fixture's folder under the name given, so a test can look there both
    // for the printed file and for its absence after a refusal.
    output::ReportArgs pdf(const char* name) {
        output::ReportArgs a;
        a.nformat = 1;
        a.noutput = 4;
        a.coutfile = folder.filePath(t(name));
        return a;
    }
};

// Days by the model hours of their date, the bookings of one date summed; the month apart from
// the year up to it.
TEST_P(Urlaubslisten, EntitlementCountsEachDateOnce) {
    // Weekday 4 has neither times nor hours. It sets up the Thursday booking below, which has no
    // model hours to be measured against.
    const qint64 m = modell("Mo-Do", {{1, "08:00", "16:00", 8}, {2, "08:00", "16:00", 8}, {3, "08:00", "16:00", 8}, {4, "", "", 0}});
    const qint64 p = mitarbeiter("Huber", m, {{t("per_njurlaub"), 27.96}, {t("per_cnummer"), t("17")}});
    const qint64 urlaub = kostenstelle(2, true);
    const qint64 krank = kostenstelle(4, false);
    // A date counts half a day up to half of its hours and a whole day above that, so 4 of 8 gives
    // 0.5 and 4.01 gives 1. A booking of zero hours counts as a whole day.
    fehlzeit(p, QDate(2025, 3, 3), urlaub, 4);      // Monday: 0.5
    fehlzeit(p, QDate(2025, 3, 4), urlaub, 4.01);   // 1
    fehlzeit(p, QDate(2025, 3, 5), urlaub, 0);      // 1
    fehlzeit(p, QDate(2025, 3, 6), urlaub, 4);      // Thursday without model hours: against 8, 0.5
    fehlzeit(p, QDate(2025, 3, 10), urlaub, 2);     // two bookings of one date: 4.5 of 8, 1
    fehlzeit(p, QDate(2025, 3, 10), urlaub, 2.5);
    fehlzeit(p, QDate(2025, 3, 11), krank, 8);      // no vacation
    fehlzeit(p, QDate(2025, 1, 13), urlaub, 8);     // January
    fehlzeit(p, QDate(2025, 4, 1), urlaub, 8);      // after the month
    fehlzeit(p, QDate(2024, 12, 2), urlaub, 8);     // last year
    // The records of January and March are both read: the paid-out days add up to 2 + 0.5 = 2.5,
    // the expired ones to 1.5.
    uebertrag(p, 3, 2025, {{t("ztu_nverfall"), 1.5}, {t("ztu_nuausbez"), 2}});
    uebertrag(p, 1, 2025, {{t("ztu_nuausbez"), 0.5}});
    const auto zeilen = urlaubsanspruchZeilen(*db, {p}, 3, 2025);
    ASSERT_EQ(zeilen.size(), 1u);
    const Urlaubsanspruchzeile& z = zeilen[0];
    // The five March dates give 0.5 + 1 + 1 + 0.5 + 1 = 4. The total adds 13 January and leaves
    // out April and the year before.
    EXPECT_DOUBLE_EQ(z.urlaub, 4);
    EXPECT_DOUBLE_EQ(z.urlaubGesamt, 5);
    // The two half days of 3 and 6 March make a whole one, so no half day is left over.
    EXPECT_EQ(z.halbeTage, 0);
    EXPECT_DOUBLE_EQ(z.verfall, 1.5);
    EXPECT_DOUBLE_EQ(z.ausbez, 2.5);
    // Without last December's record: nothing carried, the person's default entitlement; the
    // record is added empty and nothing else changes.
    EXPECT_DOUBLE_EQ(z.urlaubAlt, 0);
    EXPECT_DOUBLE_EQ(z.ausbezAlt, 0);
    // The person's 27.96 days come back rounded.
    EXPECT_DOUBLE_EQ(z.urlaubNeu, 28);
    // Two records were stored by the test, the third is the December one added by the call.
    EXPECT_EQ(uebertraege(p), 3);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"zeitübertrag\" WHERE ztu_nperid = ? AND ztu_nmonat = 12 AND ztu_njahr = 2024"), {p}).toInt(), 1);
    EXPECT_EQ(urlaubsanspruchZeilen(*db, {p}, 3, 2025).size(), 1u);
    EXPECT_EQ(uebertraege(p), 3) << "a second run adds nothing";
}

TEST_P(Urlaubslisten, EntitlementFromLastDecembersRecord) {
    const qint64 a = mitarbeiter("Adler", wochenmodell(), {{t("per_njurlaub"), 30}});
    const qint64 b = mitarbeiter("Berg", wochenmodell(), {{t("per_njurlaub"), 30}});
    // An entitlement of 0 in the December record does not count as one, so Adler keeps the 30 days
    // of the person. Berg's 25 take precedence over his 30.
    uebertrag(a, 12, 2024, {{t("ztu_nresturl"), 4.5}, {t("ztu_anspruch"), 0}, {t("ztu_nuausbez"), 1}});
    uebertrag(b, 12, 2024, {{t("ztu_nresturl"), 2}, {t("ztu_anspruch"), 25}});
    fehlzeit(b, QDate(2025, 2, 3), kostenstelle(2, true), 4);
    // The ids are passed against the order of creation and of the alphabet, so a sorted result
    // would fail.
    const auto zeilen = urlaubsanspruchZeilen(*db, {b, a}, 2, 2025);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].person, b) << "the list's order";
    EXPECT_DOUBLE_EQ(zeilen[0].urlaubNeu, 25);
    EXPECT_DOUBLE_EQ(zeilen[0].urlaubAlt, 2);
    EXPECT_EQ(zeilen[0].halbeTage, 1);
    EXPECT_DOUBLE_EQ(zeilen[1].urlaubNeu, 30);
    EXPECT_DOUBLE_EQ(zeilen[1].urlaubAlt, 4.5);
    EXPECT_DOUBLE_EQ(zeilen[1].ausbezAlt, 1);
}

TEST_P(Urlaubslisten, EntitlementPrintsOrRefusesWithoutPersons) {
    const qint64 p = mitarbeiter("Huber", wochenmodell(), {{t("per_njurlaub"), 30}, {t("per_cnummer"), t("4711")}});
    fehlzeit(p, QDate(2025, 2, 3), kostenstelle(2, true), 8);
    output::PrintContext c;
    ausQuellen(c);
    // The refusal comes with a message, leaves no file and adds no carry-over record.
    EXPECT_FALSE(urlaubsanspruchDrucken(*db, {}, QDate(2025, 2, 1), c, pdf("leer.pdf")));
    EXPECT_EQ(messages.shownTexts(), QStringList{t(kKeineMitarbeiter)});
    EXPECT_FALSE(QFile::exists(folder.filePath(t("leer.pdf"))));
    EXPECT_EQ(uebertraege(p), 0);
    output::PrintContext c2;
    ausQuellen(c2);
    ASSERT_TRUE(urlaubsanspruchDrucken(*db, {p}, QDate(2025, 2, 1), c2, pdf("anspruch.pdf")));
    // QFile::copy does not overwrite, so a copy already in that folder stays as it is.
    if (const QString ziel = qEnvironmentVariable("MIVO_KEEP_PDF"); !ziel.isEmpty())
        QFile::copy(folder.filePath(t("anspruch.pdf")), QDir(ziel).filePath(t("urlaubsanspruch.pdf")));
    // The skip stands after the print itself, so a failing print is still reported where the tool
    // is missing.
    if (QStandardPaths::findExecutable(t("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Runs of white space are collapsed, so the names are found however wide the columns are set.
    const QString text = test::pdfText(folder.filePath(t("anspruch.pdf"))).simplified();
    // One 8-hour day on 3 February taken from 30 days leaves 29, printed with a decimal comma.
    for (const char* teil : {"Urlaubsanspruch 2025", "Februar", "4711", "Huber, Vor", "30,0", "1,0", "29,0"})
        EXPECT_TRUE(text.contains(t(teil))) << teil << "\n" << text.toStdString();
}

// The calendar's symbols: days a month lacks black; with "Nur Urlaubstage anzeigen" other
// absences read empty while weekends and holidays keep theirs.
TEST_P(Urlaubslisten, CalendarSymbols) {
    const qint64 p = mitarbeiter("Huber", wochenmodell());
    const qint64 urlaub = kostenstelle(2, true);
    const qint64 krank = kostenstelle(4, false);
    feiertag(QDate(2024, 5, 1));
    fehlzeit(p, QDate(2024, 4, 2), krank, 8, 0, 10);
    fehlzeit(p, QDate(2024, 4, 3), urlaub, 8);
    fehlzeit(p, QDate(2024, 4, 4), urlaub, 4);
    // A planned absence is a task, not a booking: it covers 8 and 9 April and has its own symbol
    // in the calendar.
    insert("aufgaben", "auf_nid", {{t("auf_ntyp"), 2}, {t("auf_nuser"), p}, {t("auf_nprio"), 1}, {t("auf_ddate"), QDate(2024, 4, 8)},
                                   {t("auf_tdateend"), QDateTime(QDate(2024, 4, 9), QTime(17, 0))}});
    const QString s = t("symbole\\");
    // Both settings run over the same data, and only the sick day of 2 April may differ between
    // them.
    for (const bool nur : {false, true}) {
        const Urlaubskalender k = urlaubskalender(*db, {p}, 2024, 4, nur);
        // A single person gets one row per month of the year, several persons get one row each for
        // the chosen month.
        ASSERT_EQ(k.zeilen.size(), 12u);
        EXPECT_EQ(k.ctext, t("2024"));
        EXPECT_EQ(k.cname, t("Huber, Vor"));
        // Rows and days are counted from zero, so row 1 is February and index 28 is the 29th.
        const auto& feb = k.zeilen[1].tage;
        const auto& apr = k.zeilen[3].tage;
        EXPECT_EQ(k.zeilen[3].name, t("April"));
        EXPECT_EQ(feb[28], s + t("leer.BMP")) << "29 February 2024 exists";
        EXPECT_EQ(feb[29], t(kSymbolKeinTag));
        EXPECT_EQ(feb[30], t(kSymbolKeinTag));
        EXPECT_EQ(apr[30], t(kSymbolKeinTag));
        EXPECT_EQ(apr[1], s + (nur ? t("leer.BMP") : t("KUGEL4.BMP")));
        EXPECT_EQ(apr[2], s + t("KUGEL51.BMP"));
        // 4 hours booked on 4 April give the variant with "c", the 8 hours of the day before the
        // plain symbol.
        EXPECT_EQ(apr[3], s + t("KUGEL51c.BMP"));
        EXPECT_EQ(apr[4], s + t("leer.BMP"));
        // Index 5 is 6 April 2024, a Saturday.
        EXPECT_EQ(apr[5], s + t("we.BMP"));
        EXPECT_EQ(apr[7], s + t("KUGEL5.BMP"));
        EXPECT_EQ(k.zeilen[4].tage[0], s + t("feiert.BMP"));
    }
    const qint64 q = mitarbeiter("Adler", wochenmodell());
    const Urlaubskalender gruppe = urlaubskalender(*db, {q, p}, 2024, 4, false);
    ASSERT_EQ(gruppe.zeilen.size(), 2u);
    EXPECT_EQ(gruppe.ctext, t("Mitarbeiter"));
    EXPECT_EQ(gruppe.cmonat, t("April 2024"));
    EXPECT_EQ(gruppe.cname, QString());
    EXPECT_EQ(gruppe.zeilen[0].name, t("Adler, Vor"));
    EXPECT_EQ(gruppe.zeilen[1].tage[2], s + t("KUGEL51.BMP"));
    // April has 30 days, so the 31st place in a group row is filled as a missing day too.
    EXPECT_EQ(gruppe.zeilen[1].tage[30], t(kSymbolKeinTag));
    // The layout finds every symbol it names.
    output::PrintContext c;
    ausQuellen(c);
    ASSERT_TRUE(urlaubslisteDrucken(*db, {q, p}, 2024, 4, false, c, pdf("kalender.pdf")));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join(u'\n').toStdString();
    // For the review of the layout: MIVO_KEEP_PDF names a folder the calendar is copied to.
    if (const QString ziel = qEnvironmentVariable("MIVO_KEEP_PDF"); !ziel.isEmpty())
        QFile::copy(folder.filePath(t("kalender.pdf")), QDir(ziel).filePath(t("urlaubsliste.pdf")));
    if (QStandardPaths::findExecutable(t("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = test::pdfText(folder.filePath(t("kalender.pdf"))).simplified();
    for (const char* teil : {"Urlaubsliste", "April 2024", "Mitarbeiter", "Adler, Vor", "Huber, Vor"})
        EXPECT_TRUE(text.contains(t(teil))) << teil << "\n" << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Urlaubslisten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
