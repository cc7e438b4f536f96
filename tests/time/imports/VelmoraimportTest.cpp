// The in-house system's days, stamps and results, read over ODBC from same-named tables.
#include "platform/db/Cursor.h"
#include "tests/time/imports/Aussensystem.h"
#include "tests/time/imports/ImportTenant.h"
#include "time/imports/Velmoraimport.h"

namespace mivo {
namespace {

using test::t;
using time::imports::Velmoraauftrag;

// The fixed clock that auftrag() hands to the import. Test dates are counted from it: 20 February
// 2025 lies 15 days back, 20 January 46, and a terminal booking of 7 March is one of today. Moving
// it means recomputing those rows.
const QDateTime kJetzt(QDate(2025, 3, 7), QTime(10, 0));
const QDate kHeute = kJetzt.date();

// Runs the import against two external databases, aussen->zeit for staff, journal and terminal
// bookings and aussen->prod for activities, orders and results, and checks the rows left in the
// tenant. The tests run per engine, so the SQL literals have to be valid on each of them.
class Velmoraimport : public test::ImportTenant {
protected:
    void SetUp() override {
        ImportTenant::SetUp();
        aussen = std::make_unique<test::Aussensystem>(GetParam());
        // Staff: 11 books work steps (department 1500), 12 does not (2005).
        zeitSql("INSERT INTO personalstamm VALUES (11, 'Berg', 'Anna', 1500, 2, NULL)");
        zeitSql("INSERT INTO personalstamm VALUES (12, 'Cramer', 'Bruno', 2005, 2, NULL)");
        // The first column is the key that result rows refer to, the second the step number the
        // bookings carry: activity 1 becomes step 40, activity 2 step 999.
        prodSql("INSERT INTO tbltaetigkeit VALUES (1, 40, 'Sägen')");
        prodSql("INSERT INTO tbltaetigkeit VALUES (2, 999, 'Fertig')");
        insert("kostst", "kos_nid", {{t("kos_cbez"), t("Allgemein")}, {t("kos_ntyp"), 1}});
        // Kept for the journal test, which expects the vacation on this cost centre:
        // abwesenheitsart() gives 9 and 2 for a code beginning with URL, and 2 is this row's
        // kos_ntyp.
        urlaub = insert("kostst", "kos_nid", {{t("kos_cbez"), t("Urlaub")}, {t("kos_ntyp"), 2}});
    }
    void TearDown() override {
        aussen.reset();
        ImportTenant::TearDown();
    }

public:
    void zeitSql(const char* sql) { aussen->zeit->exec(QString::fromUtf8(sql)); }
    void prodSql(const char* sql) { aussen->prod->exec(QString::fromUtf8(sql)); }
    // Builds a complete job that should succeed; the failure cases take it and spoil one field. A
    // callback passed here gets control in the middle of the run, before the rows are written.
    Velmoraauftrag auftrag(std::function<void()> vorDemSchreiben = {}) {
        Velmoraauftrag a;
        a.zeitdatenbank = aussen->zeitVerbindung();
        a.produktionsdatenbank = aussen->produktionVerbindung();
        a.jetzt = kJetzt;
        a.vorDemSchreiben = std::move(vorDemSchreiben);
        return a;
    }
    // Runs a whole import in a new session and expects success, so it does not suit failure cases.
    // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    time::imports::Importbericht batch(std::function<void()> vorDemSchreiben = {}) {
        auto s = session();
        auto b = time::imports::velmoraImport(*s, auftrag(std::move(vorDemSchreiben)));
        EXPECT_TRUE(b.ok()) << b.meldungen.join(u'\n').toStdString();
        return b;
    }
    // Finds a person by the external staff number, which the import keeps in per_cnummer. After a
    // run it also finds people the import had to create.
    qint64 personMit(const char* nummer) {
        return scalar(t("SELECT per_nid FROM person WHERE per_cnummer = ?") + live(), {t(nummer)}).toLongLong();
    }
    // One total taken before and after a failed run. It appends no live(), so rows which that
    // condition would leave out are counted as well.
    int alleZeilen() {
        int n = 0;
        for (const char* tab : {"istzeit", "arbeitszeitist", "tagplan", "planung", "person", "fertauftrag", "sollzeit", "zeitherkunft"})
            n += zahl(t("SELECT COUNT(*) FROM %1").arg(t(tab)));
        return n;
    }
    // An order 12345 with positions 1 and 2; production order 12345002 of project 1 with an
    // activity line of step 40 (1.5 h) and a result of Anna's on it.
    qint64 auftragMitErgebnis() {
        // The number 12345002 is read as order 12345 plus position 002, so the sales order and its
        // details must exist under exactly these texts. The second position lets a test tell
        // whether the right one was picked.
        const qint64 auf = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("12345")}});
        insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auf}, {t("adt_npos"), t("001")}});
        insert("auftragdetail", "adt_nid", {{t("adt_naufid"), auf}, {t("adt_npos"), t("002")}});
        prodSql("INSERT INTO tbldocprojektnr VALUES (1)");
        prodSql("INSERT INTO tblfertauftrag VALUES (7, '12345002', 'Gehäuse', 4, 1)");
        // The 7 ties the line to the production order above. Its 1.5 hours come back as 90 minutes
        // in tag_nsoll and sol_nte.
        prodSql("INSERT INTO tbltätigkeitliste VALUES (1, 7, 1.5, 42)");
        prodSql("INSERT INTO tblPZEErgebnisdaten VALUES (1, 11, 1, '2025-03-05', '12345002', 2.5, '2025-03-05 08:00:00', '2025-03-05 10:30:00')");
        return auf;
    }

    std::unique_ptr<test::Aussensystem> aussen;
    qint64 urlaub = 0;
};

TEST_P(Velmoraimport, JournalDaysComeGoAndAbsences) {
    // Anna: a day computed the next day (come and go), a day computed the same day (none), a
    // vacation day; Bruno (unknown here) on a day with an unknown code.
    zeitSql("INSERT INTO tagesjournal VALUES (5, 11, '2025-03-03 00:00:00', '2025-03-03 07:00:00', '2025-03-03 15:30:00', 0.5, 8, 0, '', "
            "'2025-03-04 02:00:00')");
    // Has come and go times like the day before, but was computed at 18:00 on the same day, so it
    // may not produce stamps. The day itself is still imported, with its -0.5 hours of overtime.
    zeitSql("INSERT INTO tagesjournal VALUES (6, 11, '2025-03-04 00:00:00', '2025-03-04 07:00:00', '2025-03-04 15:00:00', 0.5, 7.5, -0.5, NULL, "
            "'2025-03-04 18:00:00')");
    zeitSql("INSERT INTO tagesjournal VALUES (7, 11, '2025-03-05 00:00:00', NULL, NULL, NULL, 8, NULL, 'URL 1/25', '2025-03-06 02:00:00')");
    zeitSql("INSERT INTO tagesjournal VALUES (8, 12, '2025-03-05 00:00:00', '2025-03-05 06:00:00', NULL, 0, 4, 0, 'XY', '2025-03-06 02:00:00')");
    // Another person's day whose key equals a journal id stays that person's.
    const qint64 fremd = person("Fremd", 0);
    // Plain SQL lets the test fix the key itself: 5 is also the journal id of Anna's Monday. Her
    // day must get another key, which is why it is looked up by person and date below.
    db->exec(t("INSERT INTO arbeitszeitist (azi_nid, azi_nperid, azi_ddatum, azi_cvon, row_deleted) VALUES (5, ?, ?, '09:00', ?)"),
             {fremd, QDate(2025, 3, 3), false});
    batch();

    const qint64 anna = personMit("11");
    ASSERT_GT(anna, 0);
    EXPECT_EQ(scalar(t("SELECT per_cname FROM person WHERE per_nid = ?"), {anna}).toString().trimmed(), t("Berg, Anna"));
    EXPECT_EQ(tagfeld(5, "azi_nperid").toLongLong(), fremd);
    EXPECT_EQ(tagfeld(5, "azi_cvon").toString(), t("09:00"));
    const qint64 montag = tagAm(anna, QDate(2025, 3, 3));
    EXPECT_EQ(tagfeld(montag, "azi_cvon").toString(), t("07:00"));
    EXPECT_EQ(tagfeld(montag, "azi_cbis").toString(), t("15:30"));
    EXPECT_DOUBLE_EQ(tagfeld(montag, "azi_nstd").toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(tagfeld(tagAm(anna, QDate(2025, 3, 4)), "azi_nstueber").toDouble(), -0.5);
    // The range runs from midnight up to, but not including, the next midnight, so a stamp counts
    // for one day only. Kinds 7 and 8 are the come and go stamps.
    const QString stempel = t("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ? AND ist_nart = ? AND ist_ddatum >= ? AND ist_ddatum < ?") + live();
    EXPECT_EQ(zahl(stempel, {anna, 7, time::stempel(QDate(2025, 3, 3)), time::stempel(QDate(2025, 3, 4))}), 1);
    EXPECT_EQ(zahl(stempel, {anna, 8, time::stempel(QDate(2025, 3, 3)), time::stempel(QDate(2025, 3, 4))}), 1);
    EXPECT_EQ(zahl(stempel, {anna, 7, time::stempel(QDate(2025, 3, 4)), time::stempel(QDate(2025, 3, 5))}), 0);
    const qint64 ferien = scalar(t("SELECT ist_nid FROM istzeit WHERE ist_nperid = ? AND ist_nart = 9") + live(), {anna}).toLongLong();
    ASSERT_GT(ferien, 0);
    EXPECT_EQ(feld(ferien, "ist_nkosid"), urlaub);
    EXPECT_DOUBLE_EQ(feld(ferien, "ist_nte"), 8.0);
    // The absence refers to its day row by key, so the day's key must be settled before the
    // absence is written.
    EXPECT_EQ(feld(ferien, "ist_naziid"), tagAm(anna, QDate(2025, 3, 5)));
    // Bruno: the day, no absence for the unknown code.
    const qint64 bruno = personMit("12");
    EXPECT_GT(tagAm(bruno, QDate(2025, 3, 5)), 0);
    // The count is not limited to a kind, so it also shows that his 06:00 start without an end
    // produced no stamp.
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ?") + live(), {bruno}), 0);
}

TEST_P(Velmoraimport, FirstRunFromTheStartOfTheRecordsThenAMonthBack) {
    zeitSql("INSERT INTO tagesjournal VALUES (1, 11, '2008-05-05 00:00:00', '2008-05-05 07:00:00', '2008-05-05 15:00:00', 0, 8, 0, '', "
            "'2008-05-06 00:00:00')");
    batch();
    const qint64 anna = personMit("11");
    EXPECT_GT(tagAm(anna, QDate(2008, 5, 5)), 0);
    // These two rows are added only after the first batch(), which reads from the start of the
    // records and would have taken both. The next run begins about a month before kJetzt and
    // passes over the older one.
    zeitSql("INSERT INTO tagesjournal VALUES (2, 11, '2025-01-20 00:00:00', NULL, NULL, 0, 8, 0, '', NULL)");  // 46 days back
    zeitSql("INSERT INTO tagesjournal VALUES (3, 11, '2025-02-20 00:00:00', NULL, NULL, 0, 8, 0, '', NULL)");  // 15 days back
    batch();
    // The 2008 day lies far outside the second run's window and must survive: a run may replace
    // only days within the window it reads.
    EXPECT_GT(tagAm(anna, QDate(2008, 5, 5)), 0);
    EXPECT_EQ(tagAm(anna, QDate(2025, 1, 20)), 0);
    EXPECT_GT(tagAm(anna, QDate(2025, 2, 20)), 0);
}

TEST_P(Velmoraimport, ResultsBookStepsPlansAndTargetTimesAndKeepTheirIdsOnTheNextRun) {
    const qint64 auf = auftragMitErgebnis();
    // Anna started the step at the terminal today; Bruno's department books no steps.
    zeitSql("INSERT INTO zeitbuchungen (z_zeit, z_zdatum, z_pers_nr, z_status, z_anr, z_tnr, z_terminal, z_kernzeitverletzung) "
            "VALUES ('2025-03-07 06:00:00', '2025-03-07', 11, -1, 0, 0, 'T1', 0)");
    // Status -3 comes with a production order and a step, while the -1 row above has zeros in
    // both. Only this row can become a booking of step 40.
    zeitSql("INSERT INTO zeitbuchungen (z_zeit, z_zdatum, z_pers_nr, z_status, z_anr, z_tnr, z_terminal, z_kernzeitverletzung) "
            "VALUES ('2025-03-07 07:00:00', '2025-03-07', 11, -3, 12345002, 40, 'T1', 0)");
    zeitSql("INSERT INTO zeitbuchungen (z_zeit, z_zdatum, z_pers_nr, z_status, z_anr, z_tnr, z_terminal, z_kernzeitverletzung) "
            "VALUES ('2025-03-07 07:05:00', '2025-03-07', 12, -3, 12345002, 40, 'T1', 0)");
    // Bruno also gets a finished result, so the department rule is tested on both routes, terminal
    // and result.
    prodSql("INSERT INTO tblPZEErgebnisdaten VALUES (2, 12, 1, '2025-03-05', '12345002', 3, '2025-03-05 08:00:00', '2025-03-05 11:00:00')");
    // A row entered here and a plan of the planner for next week stay untouched.
    const qint64 anna = person("Berg", 0);
    db->exec(t("UPDATE person SET per_cnummer = '11' WHERE per_nid = ?"), {anna});
    // Same person, day and kind as the imported result, so it is easily mistaken for an imported
    // row. The step queries below exclude it by its id.
    const qint64 vonHand = buchung(0, anna, 2, um(QDate(2025, 3, 5), 13), um(QDate(2025, 3, 5), 14), 1.0);
    const qint64 zukunft = insert("tagplan", "tag_nid", {{t("tag_dfert"), QDate(2025, 3, 12)}, {t("tag_nperid1"), anna}, {t("tag_narbid"), 40}});
    batch();

    const QString schritte = t("SELECT ist_nid, ist_nart, ist_nte, ist_naufid, ist_nadtid, ist_ntagid, ist_nfarid FROM istzeit "
                               "WHERE ist_narbid = 40 AND ist_nid <> ?") + live() + t(" ORDER BY ist_nid");
    QSqlQuery q = db->exec(schritte, {vonHand});
    QStringList erst;
    while (q.next())
        erst << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    ASSERT_EQ(erst.size(), 2) << erst.join(u',').toStdString();  // Anna's result and her start, none of Bruno's
    // Two rows of step 40 are left at this point. Kind 2 picks the result, as the start from the
    // terminal has another kind.
    const qint64 ergebnis = scalar(t("SELECT ist_nid FROM istzeit WHERE ist_nart = 2 AND ist_narbid = 40 AND ist_nid <> ?") + live(), {vonHand}).toLongLong();
    EXPECT_DOUBLE_EQ(feld(ergebnis, "ist_nte"), 2.5);
    EXPECT_EQ(feld(ergebnis, "ist_naufid"), auf);
    const qint64 position2 = scalar(t("SELECT adt_nid FROM auftragdetail WHERE adt_npos = '002'")).toLongLong();
    EXPECT_EQ(feld(ergebnis, "ist_nadtid"), position2);
    const qint64 plan = qint64(feld(ergebnis, "ist_ntagid"));
    ASSERT_GT(plan, 0);
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_tist FROM tagplan WHERE tag_nid = ?"), {plan}).toDouble(), 2.5);
    // Actual time is kept in hours but target time in minutes: 1.5 hours times 60 gives 90, here
    // and in sollzeit.
    EXPECT_DOUBLE_EQ(scalar(t("SELECT tag_nsoll FROM tagplan WHERE tag_nid = ?"), {plan}).toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(scalar(t("SELECT sol_nte FROM sollzeit WHERE sol_narbid = 40") + live()).toDouble(), 90.0);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM planung")), 1);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM fertauftrag")), 1);
    EXPECT_EQ(scalar(t("SELECT far_mbeschreibung FROM fertauftrag")).toString().trimmed(), t("Gehäuse"));
    const qint64 bruno = personMit("12");
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ? AND ist_narbid <> 0") + live(), {bruno}), 0);

    // The same data again: the same rows, with the same ids.
    const QStringList felder = {t("ist_nart"), t("ist_ddatum"), t("ist_nte"), t("ist_ntagid"), t("ist_nfarid")};
    // The snapshots pair ids with values, so the comparison after the second run also fails when a
    // row was deleted and inserted again under a new id. Bookings and plans point at such ids
    // through ist_ntagid and tag_nplaid, which would then lead nowhere.
    const QStringList buchungen = zeilen("istzeit", "ist_nid", felder);
    const QStringList plaene = zeilen("tagplan", "tag_nid", {t("tag_tist"), t("tag_nplaid")});
    const QStringList wochen = zeilen("planung", "pla_nid", {t("pla_nkw"), t("pla_njahr")});
    const QStringList soll = zeilen("sollzeit", "sol_nid", {t("sol_nte")});
    batch();
    EXPECT_EQ(zeilen("istzeit", "ist_nid", felder), buchungen);
    EXPECT_EQ(zeilen("tagplan", "tag_nid", {t("tag_tist"), t("tag_nplaid")}), plaene);
    EXPECT_EQ(zeilen("planung", "pla_nid", {t("pla_nkw"), t("pla_njahr")}), wochen);
    EXPECT_EQ(zeilen("sollzeit", "sol_nid", {t("sol_nte")}), soll);
    EXPECT_DOUBLE_EQ(feld(vonHand, "ist_nte"), 1.0);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM tagplan WHERE tag_nid = ?") + live(), {zukunft}), 1);
}

TEST_P(Velmoraimport, ResultsWithoutAnOrderOrAStartAndTheFinishingStep) {
    auftragMitErgebnis();
    // No sales order 99999; a start of 1 January 1900 and a missing one; step 999 finishes.
    prodSql("INSERT INTO tblPZEErgebnisdaten VALUES (3, 11, 1, '2025-03-06', '99999001', 1, '1900-01-01 00:00:00', '2025-03-06 09:00:00')");
    prodSql("INSERT INTO tblPZEErgebnisdaten VALUES (4, 11, 1, '2025-03-06', '99999001', 2, NULL, '2025-03-06 12:00:00')");
    // Activity 2 is step 999, whose result marks the production order as done: its day, 6 March,
    // ends up in both far_dfertig and far_dinfert.
    prodSql("INSERT INTO tblPZEErgebnisdaten VALUES (5, 11, 2, '2025-03-06', '12345002', 1, '2025-03-06 13:00:00', '2025-03-06 14:00:00')");
    batch();
    // Order and plan stay 0 when the order part of the number finds no sales order, as with
    // 99999001. The work is still booked.
    const QString ohne = t("SELECT COUNT(*) FROM istzeit WHERE ist_narbid = 40 AND ist_naufid = 0 AND ist_ntagid = 0 AND ist_tbeginn = ?") + live();
    // Both rows start at the day; grouped by their end they stay two bookings.
    EXPECT_EQ(zahl(ohne, {time::stempel(QDate(2025, 3, 6))}), 2);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM tagplan WHERE tag_naufid = 0") + live()), 0);
    EXPECT_EQ(scalar(t("SELECT far_dfertig FROM fertauftrag WHERE far_nextid = '12345002'")).toDate(), QDate(2025, 3, 6));
    EXPECT_EQ(scalar(t("SELECT far_dinfert FROM fertauftrag WHERE far_nextid = '12345002'")).toDate(), QDate(2025, 3, 6));
    // The per-order run leaves the production order's dates alone.
    db->exec(t("UPDATE fertauftrag SET far_dfertig = ?"), {QDate(2020, 1, 1)});
    auto s = session();
    ASSERT_TRUE(time::imports::velmoraAuftragImport(*s, auftrag(), t("12345")).ok());
    // The 2020 date is a marker: had this run evaluated the finishing step again, 6 March 2025
    // would be back.
    EXPECT_EQ(scalar(t("SELECT far_dfertig FROM fertauftrag WHERE far_nextid = '12345002'")).toDate(), QDate(2020, 1, 1));
}

TEST_P(Velmoraimport, ThePerOrderRunRebuildsOnlyThatOrdersImportedRows) {
    const qint64 auf = auftragMitErgebnis();
    const qint64 anna = person("Berg", 0);
    db->exec(t("UPDATE person SET per_cnummer = '11' WHERE per_nid = ?"), {anna});
    // Booked by hand on the same order, so a rebuild that selected its rows by ist_naufid alone
    // would catch it too.
    const qint64 vonHand = buchung(0, anna, 2, um(QDate(2025, 3, 5), 13), um(QDate(2025, 3, 5), 14), 1.0, {{t("ist_naufid"), auf}});
    // The first pass builds the rows, the second has to replace them. If it only added, the count
    // would be 3 instead of 2, which is one result plus the booking made by hand.
    for (int lauf = 0; lauf < 2; ++lauf) {
        auto s = session();
        // The order number has a trailing blank and must still find its order; otherwise only the
        // booking made by hand would be counted.
        const auto b = time::imports::velmoraAuftragImport(*s, auftrag(), t("12345 "));
        ASSERT_TRUE(b.ok()) << b.meldungen.join(u'\n').toStdString();
        EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_naufid = ? AND ist_nart = 2") + live(), {auf}), 2);
        EXPECT_DOUBLE_EQ(feld(vonHand, "ist_nte"), 1.0);
    }
}

TEST_P(Velmoraimport, AnUnreachableDatabaseOrAFailedQueryChangesNothing) {
    auftragMitErgebnis();
    zeitSql("INSERT INTO tagesjournal VALUES (5, 11, '2025-03-03 00:00:00', NULL, NULL, 0, 8, 0, '', NULL)");
    struct Fall {
        const char* name;
        std::function<void(Velmoraauftrag&)> aendern;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"time database unreachable", [](Velmoraauftrag& a) { a.zeitdatenbank = t("Driver=KeinTreiber;Database=x;"); }, "Verbindung fehlgeschlagen"},
        {"production database not set", [](Velmoraauftrag& a) { a.produktionsdatenbank.clear(); }, "Verbindung fehlgeschlagen"},
        {"no connection at all", [](Velmoraauftrag& a) { a.verbindung = {}; }, "nicht verfügbar"},
    };
    const int vorher = alleZeilen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Velmoraauftrag a = auftrag();
        f.aendern(a);
        auto s = session();
        const auto b = time::imports::velmoraImport(*s, a);
        EXPECT_EQ(b.exitCode, 1);
        EXPECT_TRUE(b.meldungen.join(u'\n').contains(t(f.meldung))) << b.meldungen.join(u'\n').toStdString();
        EXPECT_EQ(alleZeilen(), vorher);
    }
    // The activity lines' table gone: reported, and the rows already prepared are not written.
    aussen->prod->exec(QString::fromUtf8("DROP TABLE tbltätigkeitliste"));
    // Both databases can be reached here, so the run gets further than in the cases above and
    // fails on a query. The unchanged total shows that a failure halfway leaves no partial import.
    auto s = session();
    const auto b = time::imports::velmoraImport(*s, auftrag());
    EXPECT_EQ(b.exitCode, 1);
    EXPECT_TRUE(b.meldungen.join(u'\n').contains(t("sql abfrage fehlgeschlagen")));
    EXPECT_EQ(alleZeilen(), vorher);
}

TEST_P(Velmoraimport, ADayChangedInTheDayFormIsNamedAndKept) {
    zeitSql("INSERT INTO tagesjournal VALUES (5, 11, '2025-03-03 00:00:00', '2025-03-03 07:00:00', '2025-03-03 15:30:00', 0.5, 8, 0, '', NULL)");
    batch();
    const qint64 anna = personMit("11");
    const qint64 tag = tagAm(anna, QDate(2025, 3, 3));
    // Saves the day through a cursor opened by key and commitAll(), as a form session does,
    // instead of by plain SQL. The ASSERT leaves only this lambda, not the test.
    const auto amTag = [&](const char* bis) {
        auto form = session();
        db::Cursor& c = form->openTable(t("arbeitszeitist"), t("tag"), db::OpenSpec::byKey(t("azi_nid"), tag));
        c.setValue(t("azi_cbis"), t(bis));
        ASSERT_TRUE(form->commitAll().ok);
    };
    // Saved in the day form after the import: the next import names the day and keeps it.
    amTag("17:00");
    // Three values are now in play: 15:30 from the first import, 17:00 from the form and 16:00 in
    // the journal. Without this change the run would have nothing new to write, and keeping 17:00
    // would prove little.
    zeitSql("UPDATE tagesjournal SET tj_bis = '2025-03-03 16:00:00'");
    // A kept day is no error: batch() expects ok(), and the notice stands among the messages of a
    // successful run.
    const auto b = batch();
    EXPECT_TRUE(b.meldungen.join(u'\n').contains(t("03.03.2025: Der Arbeitstag wurde seit dem letzten Import geändert")));
    EXPECT_EQ(tagfeld(tag, "azi_cbis").toString(), t("17:00"));
    EXPECT_EQ(tagAm(anna, QDate(2025, 3, 3)), tag);
}

TEST_P(Velmoraimport, ADayFormSavingTheSameDayWhileTheImportRunsIsNamedAndKept) {
    zeitSql("INSERT INTO tagesjournal VALUES (5, 11, '2025-03-03 00:00:00', '2025-03-03 07:00:00', '2025-03-03 15:30:00', 0.5, 8, 0, '', NULL)");
    batch();
    const qint64 anna = personMit("11");
    const qint64 tag = tagAm(anna, QDate(2025, 3, 3));
    zeitSql("UPDATE tagesjournal SET tj_bis = '2025-03-03 16:00:00'");
    const int vorher = alleZeilen();
    // The form gets a connection of its own, because its commit has to land while the import's
    // session is still at work.
    auto zweite = connect();
    auto s = session();
    const auto b = time::imports::velmoraImport(*s, auftrag([&] {
        auto form = session(zweite.get());
        db::Cursor& c = form->openTable(t("arbeitszeitist"), t("tag"), db::OpenSpec::byKey(t("azi_nid"), tag));
        c.setValue(t("azi_cbis"), t("17:00"));
        ASSERT_TRUE(form->commitAll().ok);
    }));
    // Here the whole run fails, whereas a change saved before the run is only reported. The
    // conflict shows up on writing, so the message names the table, and the form's 17:00 stays.
    EXPECT_EQ(b.exitCode, 1);
    EXPECT_TRUE(b.meldungen.join(u'\n').contains(t("arbeitszeitist"))) << b.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(tagfeld(tag, "azi_cbis").toString(), t("17:00"));
    EXPECT_EQ(alleZeilen(), vorher);
}

// A code is matched by its beginning and gives the booking kind and the cost centre type: URL 1/25
// yields 9 and 2. Unknown and empty codes yield 0 and 0, meaning no absence; DR has a kind but 0
// as its type.
TEST(Abwesenheitscodes, ByTheirBeginning) {
    const std::tuple<const char*, int, int> faelle[] = {{"URL 1/25", 9, 2}, {"ÜSTD", 14, 3}, {"KR", 10, 4}, {"BI x", 11, 6},
                                                       {"UZ", 12, 7},       {"DR 3", 17, 0}, {"XY", 0, 0},  {"", 0, 0}};
    for (const auto& [code, art, kos] : faelle)
        EXPECT_EQ(time::imports::abwesenheitsart(QString::fromUtf8(code)), std::make_pair(art, kos)) << code;
}

INSTANTIATE_TEST_SUITE_P(Engines, Velmoraimport, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
