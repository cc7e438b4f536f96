// The construction program's report list and the order print choices made from it, with a
// program whose reports the test sets.
#include "tests/masters/settings/SettingsTenant.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "exchange/cad/LogikalReports.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "frame/data/RecordAccess.h"

#include <QSqlQuery>
#include <map>

using namespace mivo;
using namespace mivo::exchange::cad;
using mivo::test::s;

namespace {

// The program's report types by index: type number and name.
class Testprogramm : public articles::costing::Konstruktionsprogramm {
public:
    bool anmelden() override {
        ++anmeldungen;
        return login;
    }
    // The highest index plus one and not the number of entries, because the map may have gaps:
    // with indexes 1 to 4 it gives 5. An empty map is handled apart, as rbegin must not be
    // dereferenced there.
    int reportTypAnzahl() override { return reports.empty() ? 0 : reports.rbegin()->first + 1; }
    // An index in a gap gives type 0 and, below, an empty name. Type 0 is also a real report's
    // number, so the name is what tells them apart.
    int reportTyp(int i) override { return reports.count(i) ? reports.at(i).first : 0; }
    QString reportName(int i) override { return reports.count(i) ? reports.at(i).second : QString(); }
    void abmelden() override { ++abmeldungen; }
    qint64 poBegin(int) override { return 0; }
    void poSetObjName(qint64, const QString&) override {}
    void poSetAdress(qint64, const QStringList&) override {}
    void poAddPosF(qint64, const QString&, const QString&, int, int) override {}
    void poSetStrParam(qint64, const QString&, const QString&) override {}
    void poExecute(qint64, int) override {}
    void poEnd(qint64) override {}

    std::map<int, std::pair<int, QString>> reports;
    bool login = true;
    // Counted separately so that a test can check that every login was followed by a logout.
    int anmeldungen = 0, abmeldungen = 0;
};

class LogikalReports : public test::SettingsTenant {
protected:
    void SetUp() override {
        SettingsTenant::SetUp();
        test::createSchemaTables(*db, {"reports_logikal", "uausdrucke"});
        programm = std::make_shared<Testprogramm>();
        // Index 0 is a gap and index 3 has a type but no name. Neither may appear in the list,
        // which leaves the types 0, 4 and 7.
        programm->reports = {{1, {0, s("Stückliste")}}, {2, {4, s("Profilbedarf")}}, {3, {9, QString()}}, {4, {7, s("Glasliste")}}};
        articles::costing::setKonstruktionsprogramm(programm);
        session = std::make_unique<db::DataSession>(*db);
    }
    // The program is set globally and has to be taken out for later tests. The session works on
    // the base class's database, so it goes before the base is torn down.
    void TearDown() override {
        articles::costing::setKonstruktionsprogramm(nullptr);
        session.reset();
        SettingsTenant::TearDown();
    }
    // Index -> name of the live rows.
    std::map<int, QString> liste() {
        // Two rows with the same index would show up as one here, the later one winning.
        std::map<int, QString> m;
        db::Cursor& c = logikalReports(*session);
        for (int r = 0; r < c.rowCount(); ++r)
            if (c.isVisible(r))
                m[int(c.value(r, c.fieldIndex(s("rel_nindex"))).toInt())] = c.value(r, c.fieldIndex(s("rel_cbez"))).toString().trimmed();
        return m;
    }
    // Moves the list's cursor as well as reporting the find: the value, setValue and delete calls
    // after it work on the row found.
    bool zeile(int index) { return logikalReports(*session).locate([index](const db::Cursor& c) { return c.value(s("rel_nindex")).toInt() == index; }); }
    void speichern() {
        ASSERT_TRUE(session->commitAll().ok);
    }
    struct Druck {
        qint64 id;
        int status, pos, status2, status3;
        QString text, befehl;
    };
    // Reads the table by SQL and not through the session, so it sees just what has really been
    // written. Sorting by key puts new rows after the existing ones.
    std::vector<Druck> drucke() {
        std::vector<Druck> d;
        QSqlQuery q = db->exec(s("SELECT uau_nid, status, pos, status2, status3, text, befehl FROM uausdrucke ORDER BY uau_nid"));
        while (q.next())
            d.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                         q.value(5).toString().trimmed(), q.value(6).toString()});
        return d;
    }

    std::shared_ptr<Testprogramm> programm;
    std::unique_ptr<db::DataSession> session;
};

TEST_P(LogikalReports, RefreshAddsOfferedReportsAndRenamesThemLaterLeavingTheUsersFields) {
    EXPECT_EQ(reportsAktualisieren(*session), kAktualisiert);
    // New rows get the suffix " (V7)", except the one with type 0.
    EXPECT_EQ(liste(), (std::map<int, QString>{{0, s("Stückliste")}, {4, s("Profilbedarf (V7)")}, {7, s("Glasliste (V7)")}}));
    db::Cursor& c = logikalReports(*session);
    ASSERT_TRUE(zeile(4));
    EXPECT_TRUE(c.value(s("rel_lsichtbar")).toBool());
    // The name is the field the refresh may overwrite. The ones set after it belong to the user
    // and are checked again after the second refresh.
    c.setValue(s("rel_cbez"), db::Value(s("Mein Name")));
    c.setValue(s("rel_cbetreff"), db::Value(s("Profile")));
    c.setValue(s("rel_lsichtbar"), db::Value(false));
    c.setValue(s("rel_nstatus"), db::Value(1));
    c.setValue(s("rel_cfilter"), db::Value(s("F")));
    c.setValue(s("rel_lmdb"), db::Value(true));
    c.setValue(s("rel_nreptyp"), db::Value(2));
    ASSERT_TRUE(zeile(7));
    c.markDeleted();
    // Saved before the refresh, so that the second run meets stored changes and a stored deletion,
    // not pending ones.
    speichern();

    // The second refresh: the edited name is overwritten, without the suffix; the deleted
    // report comes back visible; a report the program no longer offers stays.
    programm->reports.erase(1);
    // Forty characters are more than the name keeps. The suffix would stand behind them, so
    // cutting to 30 leaves nothing of it.
    programm->reports[5] = {31, QString(s("N")).repeated(40)};
    EXPECT_EQ(reportsAktualisieren(*session), kAktualisiert);
    // Type 4 still had its row and gets the bare name, whereas 7 was deleted, is entered anew and
    // so has the suffix again. Type 0 remains although index 1 was taken from the program.
    EXPECT_EQ(liste(), (std::map<int, QString>{{0, s("Stückliste")}, {4, s("Profilbedarf")}, {7, s("Glasliste (V7)")}, {31, s("N").repeated(30)}}));
    ASSERT_TRUE(zeile(4));
    EXPECT_EQ(c.value(s("rel_cbetreff")).toString().trimmed(), s("Profile"));
    EXPECT_FALSE(c.value(s("rel_lsichtbar")).toBool());
    EXPECT_EQ(c.value(s("rel_nstatus")).toInt(), 1);
    EXPECT_EQ(c.value(s("rel_cfilter")).toString().trimmed(), s("F"));
    EXPECT_TRUE(c.value(s("rel_lmdb")).toBool());
    EXPECT_EQ(c.value(s("rel_nreptyp")).toInt(), 2);
    ASSERT_TRUE(zeile(7));
    EXPECT_TRUE(c.value(s("rel_lsichtbar")).toBool());
    EXPECT_EQ(programm->anmeldungen, programm->abmeldungen);
}

TEST_P(LogikalReports, WithoutTheProgramOrItsLoginTheListStaysAsItIs) {
    programm->login = false;
    // The two failures differ in their result: a refused login gives an empty text, a program that
    // is not there gives the message for it.
    EXPECT_EQ(reportsAktualisieren(*session), QString());
    articles::costing::setKonstruktionsprogramm(nullptr);
    EXPECT_EQ(reportsAktualisieren(*session), articles::costing::konstruktionsprogrammFehlt());
    EXPECT_TRUE(liste().empty());
    // Neither attempt may leave a half-made row waiting for the next save.
    EXPECT_FALSE(logikalReports(*session).hasPendingChanges());
    // "Löschen" on an empty list does nothing; "Neu" appends a visible row.
    reportLoeschen(*session);
    reportNeu(*session);
    EXPECT_TRUE(logikalReports(*session).value(s("rel_lsichtbar")).toBool());
}

TEST_P(LogikalReports, PrintChoicesForVisibleReportsNotYetEnteredAnywhere) {
    db->exec(s("INSERT INTO uausdrucke (uau_nid, status, pos, text, status2, status3) VALUES (50, 11, 4, 'Auftrag', 0, 0)"));
    // This row already uses index 7, so no choice for report 7 may be added. Its position 9 is
    // higher than the other row's 4, which shows below whose positions are continued.
    db->exec(s("INSERT INTO uausdrucke (uau_nid, status, pos, text, status2, status3) VALUES (51, 2, 9, 'Rechnung', 30, 7)"));
    reportsAktualisieren(*session);
    ASSERT_TRUE(zeile(4));
    // A subject given by the user becomes the text of the print choice; the report of type 0 has
    // none and keeps its name.
    logikalReports(*session).setValue(s("rel_cbetreff"), db::Value(s("Profile bestellen")));
    reportNeu(*session);  // index 0 as the Stückliste's, but not visible
    logikalReports(*session).setValue(s("rel_lsichtbar"), db::Value(false));
    // Of the visible reports 0, 4 and 7, the last is already entered, which leaves two.
    ASSERT_EQ(ausdruckeEintragen(*session), 2);
    std::vector<Druck> d = drucke();
    ASSERT_EQ(d.size(), 4u);
    // Index 7 stands in another kind's definition; the plain definition's 0 is no report.
    EXPECT_EQ(d[2].status3, 0);
    EXPECT_EQ(d[2].text, s("Stückliste"));
    EXPECT_EQ(d[3].status3, 4);
    EXPECT_EQ(d[3].text, s("Profile bestellen"));
    for (const Druck& x : {d[2], d[3]}) {
        // New keys continue above the highest one in the whole table, whatever kind of row holds
        // it.
        EXPECT_GT(x.id, 51);
        EXPECT_EQ(x.status, kAuftragsdruck);
        EXPECT_EQ(x.status2, kKonstruktionsbericht);
        EXPECT_EQ(x.befehl, logikalBefehl(x.status3));
    }
    // Continued from 4 in the first row, giving 5 and 6, and not from 9 in the second.
    EXPECT_EQ(d[2].pos, 5);
    EXPECT_EQ(d[3].pos, 6);
    EXPECT_NE(d[2].befehl, d[3].befehl);
    // A second run adds nothing; deleting a report keeps its print choice.
    EXPECT_EQ(ausdruckeEintragen(*session), 0);
    ASSERT_TRUE(zeile(4));
    reportLoeschen(*session);
    speichern();
    EXPECT_EQ(drucke().size(), 4u);
}

TEST_P(LogikalReports, TwoWorkstationsEnteringAtOnceWriteDistinctKeysAndNoReportTwice) {
    reportsAktualisieren(*session);
    // The second session has its own connection and can read the report list only once it is
    // stored.
    speichern();
    auto zweiteDb = scratch->connect();
    zweiteDb->setCatalog(db->catalog());
    db::DataSession zweite(*zweiteDb);
    // Both opened their print definitions before either entered anything.
    frame::use_table(*session, s("uausdrucke"));
    frame::use_table(zweite, s("uausdrucke"));
    // Loaded before the first session hides report 4, and that change is not saved, so this list
    // still shows all three reports as visible.
    logikalReports(zweite);
    ASSERT_TRUE(zeile(4));
    logikalReports(*session).setValue(s("rel_lsichtbar"), db::Value(false));
    // The first session enters 0 and 7. The second wants 0, 4 and 7 and opened its print
    // definitions when there were none, so it must look at the stored rows again to add just 4.
    EXPECT_EQ(ausdruckeEintragen(*session), 2);
    EXPECT_EQ(ausdruckeEintragen(zweite), 1);
    std::vector<Druck> d = drucke();
    ASSERT_EQ(d.size(), 3u);
    // The last row by key is the second session's, so its key was drawn after the first session's
    // two.
    EXPECT_EQ(d[2].status3, 4);
    EXPECT_NE(d[0].id, d[1].id);
    EXPECT_NE(d[1].id, d[2].id);
}

INSTANTIATE_TEST_SUITE_P(Engines, LogikalReports, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
