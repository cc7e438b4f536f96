// "Urlaubsplanung": the grid of existing and missing days, day values against entitlement and
// carry-over, text codes shown but not counted, the planned absences by their first day, and
// the sheet's look as a spreadsheet program reads it.
#include "tests/time/lists/ListenTenant.h"

#include "time/lists/Urlaubsplanung.h"

#include <QTemporaryDir>

using namespace mivo;
namespace L = mivo::time::lists;

namespace mivo::test {
namespace {

// One person with 30 days of entitlement and 5 left from December 2023, which gives 35 days to
// plan with in 2024. Bookings in March and three planned absences are set against them.
class Urlaubsplanung : public ListenTenant {
protected:
    void SetUp() override {
        ListenTenant::SetUp();
        person = mitarbeiter("Adler", "Anna", tagmodell(), {{t("per_njurlaub"), 30}});
        // The carry-over of a year is read from the December record of the year before, so the
        // planning for 2024 needs this one.
        insert("zeitübertrag", "ztu_nid", {{t("ztu_nperid"), person}, {t("ztu_njahr"), 2023}, {t("ztu_nmonat"), 12}, {t("ztu_nresturl"), 5}});
        const qint64 urlaub = kostenstelle("900", 2, "Urlaub");
        // The short code of this cost centre is what the grid shows in place of a day value.
        const qint64 schule = insert("kostst", "kos_nid", {{t("kos_nr"), t("910")}, {t("kos_ntyp"), 6}, {t("kos_ckz"), t("SCH")}});
        abwesenheit(person, QDate(2024, 3, 5), 9, 8, urlaub);
        abwesenheit(person, QDate(2024, 3, 6), 9, 4, urlaub);  // half of the model's 8 hours
        abwesenheit(person, QDate(2024, 3, 7), 11, 8, schule);
        feiertag(QDate(2024, 5, 1));
        plan(2, 2, QDate(2024, 6, 3), QDate(2024, 6, 3), 1);   // marriage
        plan(2, 3, QDate(2024, 7, 1), QDate(2024, 7, 2), 2);   // child
        // The four dates span the turn of the year, 30 and 31 December being a weekend. They show
        // that an absence belongs as a whole to the year of its first day.
        plan(5, 0, QDate(2023, 12, 30), QDate(2024, 1, 2), 2);  // overtime, counted in 2023
    }
    // The number of days is passed in and stored with the task, not worked out from the two dates.
    // For special leave the reason decides which line of the summary it goes to.
    void plan(int prio, int grund, const QDate& von, const QDate& bis, double tage) {
        insert("aufgaben", "auf_nid",
               {{t("auf_ntyp"), 2}, {t("auf_nuser"), person}, {t("auf_nprio"), prio}, {t("auf_nadrid"), grund}, {t("auf_ddate"), von},
                {t("auf_tdateend"), time::stempel(QDateTime(bis, QTime(16, 0)))}, {t("auf_nprozent"), tage}});
    }
    qint64 person = 0;
};

TEST_P(Urlaubsplanung, DayValuesCountAgainstEntitlementAndCarryOver) {
    output::Tabellenblatt b(t("Urlaubsplanung"));
    L::urlaubsplanungSchreiben(*db, b, person, 2024, t("Adl"), QDate(2024, 2, 1));
    EXPECT_EQ(text(b, 0, 0), t("Urlaubsplanung 2024 Adl"));
    // Row and column are counted from zero here. Row 4 holds the day numbers, a month stands in
    // row month + 4 and a day in the column of its number, so 5 March is cell (7, 5).
    EXPECT_EQ(text(b, 4, 1), t("01"));
    EXPECT_EQ(text(b, 4, 31), t("31"));
    EXPECT_EQ(text(b, 7, 0), t("März"));
    EXPECT_DOUBLE_EQ(zahl(b, 7, 5), 1);
    EXPECT_DOUBLE_EQ(zahl(b, 7, 6), 0.5);
    EXPECT_EQ(text(b, 7, 7), t("SCH")) << "a text code is shown";
    EXPECT_DOUBLE_EQ(zahl(b, 7, 32), -1.5) << "and not counted";
    // The formula counts rows from one, so row 7 is written as 8. SUM passes over text, which lets
    // the range include the month's name in A and the code SCH.
    EXPECT_EQ(b.zelle(7, 32)->text, t("-SUM(A8:AF8)"));
    // 35 days less March's 1.5, the planned marriage (1), child (2) and the overtime days of 1 and 2 January
    EXPECT_DOUBLE_EQ(zahl(b, 4, 32), 35);
    // 35 - 1.5 - 1 - 2 - 2 = 28.5. The two January days reduce the balance although the summary
    // below lists no overtime for 2024.
    EXPECT_DOUBLE_EQ(zahl(b, 17, 32), 28.5);
    EXPECT_EQ(text(b, 17, 29), t("Resturlaub"));
    // the summary: entitlement, carry-over, special leave by reason
    EXPECT_EQ(text(b, 19, 1), t("Vortrag 2023"));
    EXPECT_DOUBLE_EQ(zahl(b, 19, 0), 5);
    EXPECT_DOUBLE_EQ(zahl(b, 21, 0), 30);
    EXPECT_EQ(text(b, 25, 1), t("Heirat"));
    EXPECT_DOUBLE_EQ(zahl(b, 25, 0), 1);
    EXPECT_EQ(text(b, 26, 1), t("Kind"));
    EXPECT_DOUBLE_EQ(zahl(b, 26, 0), 2);
    EXPECT_DOUBLE_EQ(zahl(b, 29, 0), 0) << "the overtime days from 30 December count in 2023";
    EXPECT_DOUBLE_EQ(zahl(b, 33, 0), 35);
    // Both days count in 2023 although they lie in January 2024.
    EXPECT_DOUBLE_EQ(L::planungssummen(*db, person, 2023).ueberstunden, 2);
}

TEST_P(Urlaubsplanung, MissingDaysAreBlackAndTheSheetReadsBack) {
    // Counts the black cells among 29 to 31 February. The leap year 2024 has two missing days,
    // 2023 has three.
    const auto schwarz = [&](int jahr) {
        output::Tabellenblatt b(t("x"));
        L::urlaubsplanungSchreiben(*db, b, person, jahr, {}, QDate(2024, 2, 1));
        int n = 0;
        for (int d = 29; d <= 31; ++d)
            if (const auto* c = b.zelle(6, d); c && c->format.fuellung == 0x000000u)
                ++n;
        return n;
    };
    EXPECT_EQ(schwarz(2024), 2);
    EXPECT_EQ(schwarz(2023), 3);

    QTemporaryDir ordner;
    output::Tabellenmappe mappe;
    L::urlaubsplanungSchreiben(*db, mappe.blattHinten(t("Urlaubsplanung")), person, 2024, t("Adl"), QDate(2024, 2, 1));
    QString fehler;
    const QString datei = ordner.filePath(t("p.xlsx"));
    // Writing is asserted before the file is read back, so it is tested even where the reader is
    // not available and the rest is skipped.
    ASSERT_TRUE(mappe.schreiben(datei, fehler)) << fehler.toStdString();
    QString fehlt;
    const QJsonObject m = mappeLesen(datei, fehlt, true);
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    const QJsonObject c = zellen(m, t("Urlaubsplanung"));
    // A cell that is missing or has no fill gives an empty string, so one comparison covers both.
    const auto fill = [&](const char* z) { return c.value(t(z)).toObject().value(t("f")).toString(); };
    // Addresses in the file count rows from one: January is row 6, and column E is the 4th because
    // A holds the month names.
    EXPECT_EQ(fill("E6"), QString()) << "4 January, a working day without entry";
    EXPECT_EQ(fill("C8"), t("FFC0C0")) << "2 March, a Saturday";
    EXPECT_EQ(fill("B10"), t("FF343E")) << "1 May, a holiday";
    EXPECT_EQ(fill("AF7"), t("000000")) << "31 February";
    // The legend below the grid has to show the same colour as the holiday cell B10.
    EXPECT_EQ(fill("L24"), t("FF343E"));
    EXPECT_EQ(c.value(t("M25")).toObject().value(t("v")).toString(), t("Samstag und Sonntag"));
    // AG18 is the remaining balance, cell (17, 32) of the first test, shown with one decimal.
    EXPECT_EQ(c.value(t("AG18")).toObject().value(t("n")).toString(), t("0.0"));
    EXPECT_EQ(c.value(t("B6")).toObject().value(t("t")).toString(), t("thin")) << "the grid";
    const QJsonObject blatt = m.value(t("Urlaubsplanung")).toObject();
    // Freezing at B5 keeps column A and the four rows above in view while scrolling.
    EXPECT_EQ(blatt.value(t("freeze")).toString(), t("B5"));
    EXPECT_TRUE(blatt.value(t("fitToPage")).toBool());
}

INSTANTIATE_TEST_SUITE_P(Engines, Urlaubsplanung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
