// What the receivables list dialogs share: the proposed period, the month's end a from-date
// sets, the period and customer checks, the plant restriction and the plant's name.
#include "tests/sales/receivables/SkontoTenant.h"

#include "sales/receivables/Listenmuster.h"

using namespace mivo;

namespace mivo::test {
namespace {

namespace L = sales::listen;

// Both dates come from the same month, from its first to its last day. On 2026-12-29 three days
// later is 1 January 2027, so all of December 2026 is proposed; on 2026-01-15 the period goes back
// into December 2025.
TEST(ListenZeitraum, ProposesTheMonthBeforeTheMonthOfTodayPlusThreeDays) {
    struct Fall {
        QDate heute;
        QDate von;
        QDate bis;
    } faelle[] = {
        {QDate(2026, 1, 15), QDate(2025, 12, 1), QDate(2025, 12, 31)},  // into the previous year
        {QDate(2026, 1, 28), QDate(2025, 12, 1), QDate(2025, 12, 31)},  // three days later still January
        {QDate(2026, 1, 29), QDate(2026, 1, 1), QDate(2026, 1, 31)},
        {QDate(2026, 1, 30), QDate(2026, 1, 1), QDate(2026, 1, 31)},
        {QDate(2026, 2, 25), QDate(2026, 1, 1), QDate(2026, 1, 31)},
        {QDate(2026, 2, 26), QDate(2026, 2, 1), QDate(2026, 2, 28)},  // a 28-day February
        {QDate(2028, 2, 26), QDate(2028, 1, 1), QDate(2028, 1, 31)},  // a leap year's February has a 29th
        {QDate(2028, 2, 27), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {QDate(2026, 4, 27), QDate(2026, 3, 1), QDate(2026, 3, 31)},  // a 30-day month
        {QDate(2026, 4, 28), QDate(2026, 4, 1), QDate(2026, 4, 30)},
        {QDate(2026, 12, 29), QDate(2026, 12, 1), QDate(2026, 12, 31)},  // three days later is the next year
    };
    for (const Fall& f : faelle) {
        const L::Zeitraum z = L::vorschlag(f.heute);
        EXPECT_EQ(z.von, f.von) << f.heute.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(z.bis, f.bis) << f.heute.toString(Qt::ISODate).toStdString();
    }
}

// The day within the month has no influence, and the last day gives itself. A missing date stays
// missing instead of turning into some month's end, so an emptied from-date sets no end.
TEST(ListenZeitraum, AFromDateSetsTheLastDayOfItsMonth) {
    const std::pair<QDate, QDate> faelle[] = {{QDate(2026, 3, 10), QDate(2026, 3, 31)},
                                              {QDate(2026, 4, 1), QDate(2026, 4, 30)},
                                              {QDate(2026, 2, 28), QDate(2026, 2, 28)},
                                              {QDate(2028, 2, 3), QDate(2028, 2, 29)},
                                              {QDate(), QDate()}};
    for (const auto& [von, bis] : faelle)
        EXPECT_EQ(L::monatsende(von), bis) << von.toString(Qt::ISODate).toStdString();
}

// An empty text means the period is accepted; anything else is the message for the user. Start and
// end may be the same day, but each of them must be given.
TEST(ListenZeitraum, RefusesAMissingDateAndAnEndBeforeTheStart) {
    EXPECT_TRUE(L::zeitraumFehler({QDate(2026, 3, 1), QDate(2026, 3, 1)}).isEmpty()) << "one day is a period";
    EXPECT_TRUE(L::zeitraumFehler({QDate(2026, 3, 1), QDate(2026, 3, 31)}).isEmpty());
    EXPECT_TRUE(L::zeitraumFehler({QDate(2026, 3, 31), QDate(2026, 3, 1)}).contains(QStringLiteral("„bis“ liegt vor")));
    EXPECT_FALSE(L::zeitraumFehler({QDate(), QDate(2026, 3, 1)}).isEmpty());
    EXPECT_FALSE(L::zeitraumFehler({QDate(2026, 3, 1), QDate()}).isEmpty());
}

// Without values from the opener the result is format 0 and output 0 with no address and no file.
// With values, all four are taken over unchanged.
TEST(ListenAusgabe, IsThePreviewUnlessTheOpenerSetTheRunnersValues) {
    const output::ReportArgs vorschau = L::ausgabe(std::nullopt);
    EXPECT_EQ(vorschau.nformat, 0);
    EXPECT_EQ(vorschau.noutput, 0);
    EXPECT_TRUE(vorschau.cemail.isEmpty());
    EXPECT_TRUE(vorschau.coutfile.isEmpty());
    output::ReportArgs gesetzt;
    gesetzt.nformat = 1;
    gesetzt.noutput = 4;
    gesetzt.cemail = QStringLiteral("buchhaltung@example.org");
    gesetzt.coutfile = QStringLiteral("liste.pdf");
    const output::ReportArgs ergebnis = L::ausgabe(gesetzt);
    EXPECT_EQ(ergebnis.nformat, 1);
    EXPECT_EQ(ergebnis.noutput, 4);
    EXPECT_EQ(ergebnis.cemail, gesetzt.cemail);
    EXPECT_EQ(ergebnis.coutfile, gesetzt.coutfile);
}

// Adds nothing to the tenant; the type of its own gives these tests their own suite name and their
// own run per engine.
class Listenmuster : public SkontoTenant {};

// For an entry to count, the filing row, its type and the folder must all fit: neither filing nor
// folder deleted, the filing under type 13 and the folder in the plant. R-3 to R-6 each miss
// exactly one of these.
TEST_P(Listenmuster, PlantRestrictionKeepsEntriesFiledUnderTheTypeInAFolderOfThePlant) {
    const qint64 k = kunde("Kunde");
    // The trailing blank is intended: the plant's name is expected back without it.
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord ")}});
    const qint64 sued = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Süd")}});
    const qint64 nord1 = ordner("Nord 1", 13, nord);
    const qint64 nord2 = ordner("Nord 2", 13, nord);
    // The folder belongs to Nord and is written directly so that it can be marked as deleted.
    const qint64 weg = insert("kategorien", "kat_nid",
                              {{s("kat_ctext"), s("alt")}, {s("kat_nwerid"), nord}, {s("row_deleted"), true}});
    const qint64 zweimal = auftrag("R-1", k, "1", {}, {{s("auf_nstatus"), 13}});
    ablegen(zweimal, nord1, 13);
    ablegen(zweimal, nord2, 13);  // filed twice in the plant: still one row
    ablegen(auftrag("R-2", k, "1", {}, {{s("auf_nstatus"), 13}}), ordner("Süd 1", 13, sued), 13);
    ablegen(auftrag("R-3", k, "1", {}, {{s("auf_nstatus"), 13}}), nord1, 11);  // filed under another type
    ablegen(auftrag("R-4", k, "1", {}, {{s("auf_nstatus"), 13}}), weg, 13);    // in a deleted folder
    // Here the folder is valid and only the filing row is deleted, the counterpart to R-4.
    const qint64 geloescht = auftrag("R-5", k, "1", {}, {{s("auf_nstatus"), 13}});
    insert("katzuordnung", "akt_nid",
           {{s("akt_nzuord"), geloescht}, {s("akt_nkatid"), nord1}, {s("akt_nstatus"), 13}, {s("row_deleted"), true}});
    auftrag("R-6", k, "1", {}, {{s("auf_nstatus"), 13}});  // filed nowhere

    // Puts the condition into a query of its own, the way a list does, and returns the numbers
    // found.
    auto nummern = [&](qint64 werk) {
        // The column is passed in with its alias, so the condition works in any query that has
        // such a column.
        const db::SqlCondition c = L::werkBedingung(*db, s("z.auf_nid"), 13, werk);
        QString sql = s("SELECT z.auf_cfaufnr FROM auftrag z");  // the caller's alias may be any
        // Plant 0 gives an empty condition, and a WHERE with nothing after it would be invalid
        // SQL.
        if (!c.sql.isEmpty())
            sql += s(" WHERE ") + c.sql;
        sql += s(" ORDER BY z.auf_cfaufnr");
        QStringList out;
        // The values travel separately from the SQL text, so c.params has to be passed along with
        // c.sql.
        QSqlQuery q = db->exec(sql, c.params);
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    };
    // R-1 appears once although two folders of the plant hold it, so the condition must not
    // multiply the caller's rows as a join would.
    EXPECT_EQ(nummern(nord), QStringList{s("R-1")});
    EXPECT_EQ(nummern(sued), QStringList{s("R-2")});
    EXPECT_EQ(nummern(0).size(), 6) << "plant 0 restricts nothing";
    EXPECT_EQ(L::cwerk(*db, nord), s("Nord"));
    EXPECT_EQ(L::cwerk(*db, 0), QString());
    EXPECT_EQ(L::cwerk(*db, sued + 100), QString()) << "a plant no longer there";
}

// The check returns an empty text for a valid choice. A deleted customer and an id that never
// existed are both refused, while 0 means that no customer was chosen and passes.
TEST_P(Listenmuster, ACustomerNoLongerThereIsRefused) {
    const qint64 da = kunde("Adler");
    const qint64 weg = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Berg")}, {s("row_deleted"), true}});
    EXPECT_TRUE(L::kundeFehler(*db, 0).isEmpty()) << "no customer: every customer";
    EXPECT_TRUE(L::kundeFehler(*db, da).isEmpty());
    EXPECT_TRUE(L::kundeFehler(*db, weg).contains(s("nicht mehr vorhanden")));
    EXPECT_FALSE(L::kundeFehler(*db, weg + 100).isEmpty());
    const struct {
        const char* partner;
        const char* message;
    } cases[] = {
        {"Kunde", "Der gewählte Kunde ist nicht mehr vorhanden. Bitte wählen Sie den Kunden neu."},
        {"Lieferant", "Der gewählte Lieferant ist nicht mehr vorhanden. Bitte wählen Sie den Lieferanten neu."},
    };
    // The word for the partner appears twice in the message, the second time inflected: "Kunde"
    // becomes "Kunden" and "Lieferant" becomes "Lieferanten". Both forms are compared in full.
    for (const auto& c : cases) {
        EXPECT_EQ(L::kundeFehler(*db, weg, s(c.partner)), s(c.message));
        EXPECT_TRUE(L::kundeFehler(*db, da, s(c.partner)).isEmpty()) << c.partner;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Listenmuster, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
