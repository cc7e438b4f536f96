// The transfer of a production order into the outside production database, reached over ODBC
// (the SQLite or PostgreSQL ODBC driver on a scratch database): rows, keys and index, the
// questions, the refusals, and a failed statement that leaves the outside database untouched.
#include "frame/core/GlobalSettings.h"
#include "platform/db/DataSession.h"
#include "production/papers/FertigungsauftragTransfer.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/VelmoraProjekt.h"
#include "tests/production/papers/PapiereTenant.h"
#include "ui/base/BaseSql.h"

#include <QDate>
#include <QSqlQuery>

namespace mivo {
namespace {

using test::PapiereTest;


// Transfers one production order from the scratch tenant into a second scratch database that plays
// the outside system. SetUp registers a factory for this adapter, which hands the calls of the
// transfer on to ui::BaseSql, and stores the ODBC string of the second database in the setting
// "velmorawws". The tests then call uebertragen() and read the result through adb, a direct
// connection beside the ODBC one. Answers to questions are queued with answerMessage, so they have
// to be set before the transfer that asks.
class Odbc : public sales::AussenSql {
public:
    explicit Odbc(db::DataSession& session) : sql_(session) {}
    bool setCdsn(const QString& dsn) override { return sql_.setCdsn(dsn); }
    bool exec(const QString& st, const QVariantHash& v, const QString& c) override { return sql_.exec(st, v, c); }
    void disconnect() override { sql_.disconnect(); }
    int ncount() const override { return sql_.ncount; }
    QString lasterror() const override { return sql_.lasterror; }
    bool begin() override { return sql_.begin(); }
    bool commit() override { return sql_.commit(); }
    void rollback() override { sql_.rollback(); }

private:
    ui::BaseSql sql_;
};

// The tables declare no primary keys or other constraints, so a wrong or repeated key raises no
// error here; the tests have to catch it through key values and row counts. One table name has an
// umlaut, which has to survive the way through the ODBC driver.
const char* const kAussenTabellen[] = {
    "CREATE TABLE tblindex (tbl VARCHAR(40), indexzahl INTEGER)",
    "CREATE TABLE tbldocprojektnr (prjnr INTEGER, prjprojektnr VARCHAR(20), prjname VARCHAR(80))",
    "CREATE TABLE tblfatdatum (fdanr INTEGER, fdaerfasst DATE, fdafertig DATE, fdafreigabe DATE, fdatermin DATE, fdastatus VARCHAR(20))",
    "CREATE TABLE tblfertauftrag (fatnr INTEGER, fatdoctypnr INTEGER, fatprojektnr INTEGER, fatbezeichnung VARCHAR(80),"
    " fatauftragnr VARCHAR(20), fatmenge NUMERIC(10,2), fatdatumnr INTEGER)",
    "CREATE TABLE tblarttext (txtnr INTEGER, txtcontrolnr INTEGER, txtsprachenr INTEGER, txttext VARCHAR(2000), txtvariantenr INTEGER,"
    " txtclass VARCHAR(40))",
    "CREATE TABLE tbltaetigkeit (taenr INTEGER, taetaetnr INTEGER)",
    "CREATE TABLE tbltätigkeitliste (talnr INTEGER, taltaetigkeitnr INTEGER, talfertauftragnr INTEGER, talbezeichnung VARCHAR(40),"
    " talmenge NUMERIC(10,2), talanweisung VARCHAR(2000), talgesamtmenge NUMERIC(10,2))"};

class Transfer : public PapiereTest {
protected:
    void SetUp() override {
        PapiereTest::SetUp();
        // The outside database runs on the same engine as the tenant of this test run.
        aussen = std::make_unique<test::ScratchDatabase>(GetParam());
        adb = aussen->connect();
        for (const char* t : kAussenTabellen)
            adb->exec(s(t));
        // Earlier rows of the outside system: the keys continue above them.
        adb->exec(s("INSERT INTO tblfatdatum (fdanr) VALUES (7)"));
        // The index is deliberately ahead of the largest key in the table, 9 against 7, so the
        // next key shows which of the two the transfer went by: 10 or 8.
        adb->exec(s("INSERT INTO tblindex (tbl, indexzahl) VALUES ('tblfatdatum', 9)"));
        // The activity starts with step 0 because the id of the step is not known until schritt()
        // has run; the UPDATE below then ties activity 40 to it.
        adb->exec(s("INSERT INTO tbltaetigkeit (taenr, taetaetnr) VALUES (40, 0)"));
        einstellung("velmorawws", test::odbcString(aussen->info()).toUtf8().constData());
        sales::BelegformDienste d;
        // Each call of the factory makes a new adapter on the session that the transfer passes in.
        d.aussenSql = [](db::DataSession& session) { return std::make_unique<Odbc>(session); };
        sales::setBelegformDienste(d);
        // The production order below is inserted without an order id, but its number 12345001
        // begins with this order number, and the project is expected under 12345. The blanks
        // around the subject check that the name is trimmed.
        insert("auftrag", "auf_nid", {{s("auf_cfaufnr"), s("12345")}, {s("auf_cbetreff"), s(" Halle Nord ")}});
        saegen = schritt("Sägen");
        adb->exec(s("UPDATE tbltaetigkeit SET taetaetnr = ?"), {saegen});
        // This row meets the conditions of the transfer: released, with a quantity and a
        // designation. The refusal test takes them away one at a time.
        far = insert("fertauftrag", "far_nid",
                     {{s("far_nextid"), s("12345001")}, {s("far_cbez"), s(" Tor ")}, {s("far_mbeschreibung"), s("verzinkt")},
                      {s("far_nmenge"), 2}, {s("far_lfrei"), true}, {s("far_dfrei"), QDate(2026, 3, 2)}, {s("far_ddate"), QDate(2026, 3, 1)},
                      {s("far_dfdate"), QDate(2026, 3, 20)}});
        insert("sollzeit", "sol_nid", {{s("sol_nfarid"), far}, {s("sol_narbid"), saegen}, {s("sol_nmenge"), 2}, {s("sol_nte"), 30},
                                       {s("sol_ntr"), 15}, {s("sol_mbem"), s("entgraten")}});
        insert("sollzeit", "sol_nid", {{s("sol_nfarid"), far}, {s("sol_narbid"), 0}, {s("sol_nte"), 5}});  // no step: skipped
    }
    // The service goes first, so no factory outlives the test. The connection is closed before the
    // scratch database behind it is given up, and the tenant goes last.
    void TearDown() override {
        sales::setBelegformDienste({});
        adb.reset();
        aussen.reset();
        PapiereTest::TearDown();
    }
    QVariant draussen(const char* sql) { return adb->scalar(s(sql)); }
    // A table name cannot be bound as a parameter, so it is joined into the statement; the callers
    // pass fixed names.
    int zeilen(const char* tabelle) { return adb->scalar(s("SELECT COUNT(*) FROM ") + s(tabelle)).toInt(); }
    // Each transfer gets its own session, so a second one in the same test finds only what the
    // databases hold.
    bool uebertragen() {
        db::DataSession session(db());
        return production::papers::fertigungsauftragUebertragen(session, far);
    }
    // Declared before adb, because members are destroyed in reverse order and the connection has
    // to go before its database.
    std::unique_ptr<test::ScratchDatabase> aussen;
    std::unique_ptr<db::Database> adb;
    qint64 saegen = 0, far = 0;
};

TEST_P(Transfer, WritesProjectDateOrderTextAndStepsWithFreshKeys) {
    meldungen->answerMessage(frame::ResultYes);  // create the project
    // The transfer returns just true or false, so the messages it showed are printed as the reason
    // for a failure.
    ASSERT_TRUE(uebertragen()) << meldungen->shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(meldungen->shownTexts().first(), s("Projekt wurde in Velmora noch nicht angelegt,anlegen ?"));
    EXPECT_EQ(meldungen->shownTexts().last(), s("Fertig"));
    // The project table was empty and had no index row, so its keys start at 1.
    EXPECT_EQ(draussen("SELECT prjnr FROM tbldocprojektnr").toInt(), 1);
    EXPECT_EQ(draussen("SELECT prjprojektnr FROM tbldocprojektnr").toString().trimmed(), s("12345"));
    EXPECT_EQ(draussen("SELECT prjname FROM tbldocprojektnr").toString(), s("Halle Nord"));
    // The date key continues above the index (9), not the largest key (7).
    EXPECT_EQ(draussen("SELECT MAX(fdanr) FROM tblfatdatum").toInt(), 10);
    EXPECT_EQ(draussen("SELECT fdastatus FROM tblfatdatum WHERE fdanr = 10").toString().trimmed(), s("Fertig"));
    // The finished date stays NULL although the status reads "Fertig".
    EXPECT_TRUE(draussen("SELECT fdafertig FROM tblfatdatum WHERE fdanr = 10").isNull());
    EXPECT_EQ(draussen("SELECT fatnr FROM tblfertauftrag").toInt(), 1);
    EXPECT_EQ(draussen("SELECT fatprojektnr FROM tblfertauftrag").toInt(), 1);
    EXPECT_EQ(draussen("SELECT fatdatumnr FROM tblfertauftrag").toInt(), 10);
    EXPECT_EQ(draussen("SELECT fatbezeichnung FROM tblfertauftrag").toString(), s("Tor"));
    EXPECT_EQ(draussen("SELECT fatdoctypnr FROM tblfertauftrag").toInt(), 11);
    EXPECT_EQ(draussen("SELECT txttext FROM tblarttext WHERE txtvariantenr = 1").toString(), s("verzinkt"));
    EXPECT_EQ(zeilen("tbltätigkeitliste"), 1);
    EXPECT_EQ(draussen("SELECT talmenge FROM tbltätigkeitliste").toDouble(), 1.25);  // (2 × 30 + 15) / 60
    EXPECT_EQ(draussen("SELECT talgesamtmenge FROM tbltätigkeitliste").toDouble(), 2.0);
    // The outside key 40 is found through taetaetnr; the tenant's own step id is not written here.
    EXPECT_EQ(draussen("SELECT taltaetigkeitnr FROM tbltätigkeitliste").toInt(), 40);
    EXPECT_EQ(draussen("SELECT talbezeichnung FROM tbltätigkeitliste").toString().trimmed(), s("Sägen"));
    // These four tables had no row in tblindex before, so the transfer has to add one for each and
    // set it to the key it used.
    for (const char* t : {"tbldocprojektnr", "tblfertauftrag", "tblarttext", "tbltätigkeitliste"})
        EXPECT_EQ(adb->scalar(s("SELECT indexzahl FROM tblindex WHERE tbl = ?"), {s(t)}).toInt(), 1) << t;
    EXPECT_EQ(adb->scalar(s("SELECT indexzahl FROM tblindex WHERE tbl = 'tblfatdatum'")).toInt(), 10);
}

TEST_P(Transfer, ARepeatReplacesAfterYesAndKeepsAfterNo) {
    meldungen->answerMessage(frame::ResultYes);
    ASSERT_TRUE(uebertragen());
    // The changed release date makes the two answers distinguishable: the status stays "Fertig" if
    // the old rows are kept and turns to "Freigegeben" if they are replaced.
    db().exec(s("UPDATE fertauftrag SET far_dfrei = ? WHERE far_nid = ?"), {QDate(1, 1, 1), far});  // the empty date
    // The project exists since the first transfer, so the one queued answer goes to the question
    // about replacing.
    meldungen->answerMessage(frame::ResultNo);
    EXPECT_FALSE(uebertragen());
    EXPECT_EQ(meldungen->shownTexts().last(), s("Fertigungsauftrag wurde bereits angelegt, bisherigen löschen ?"));
    EXPECT_EQ(zeilen("tblfertauftrag"), 1);
    EXPECT_EQ(draussen("SELECT fdastatus FROM tblfatdatum WHERE fdanr = 10").toString().trimmed(), s("Fertig"));

    meldungen->answerMessage(frame::ResultYes);
    ASSERT_TRUE(uebertragen());
    EXPECT_EQ(zeilen("tblfertauftrag"), 1);
    EXPECT_EQ(zeilen("tblfatdatum"), 2);  // the outside system's own row and the new one
    EXPECT_EQ(zeilen("tblarttext"), 1);
    EXPECT_EQ(zeilen("tbltätigkeitliste"), 1);
    EXPECT_EQ(zeilen("tbldocprojektnr"), 1);
    EXPECT_EQ(draussen("SELECT fdastatus FROM tblfatdatum WHERE fdanr = 11").toString().trimmed(), s("Freigegeben"));
    // The old order row is gone, yet its key is not used again: the order moves from 1 to 2 and
    // the date from 10 to 11, because the index keeps counting.
    EXPECT_EQ(draussen("SELECT fatnr FROM tblfertauftrag").toInt(), 2);
}

TEST_P(Transfer, RefusalsWriteNothingOutside) {
    struct Fall {
        const char* name;
        const char* aenderung;
        const char* meldung;
    };
    // The loop binds one value to each statement, so each needs exactly one placeholder. The
    // second and third statements have no use for it and place it in a condition that "OR 1 = 1"
    // makes true for every row.
    const Fall faelle[] = {
        {"not released", "UPDATE fertauftrag SET far_lfrei = ?", "Sie haben den Fertigungsauftrag nicht freigegeben"},
        {"no quantity", "UPDATE fertauftrag SET far_nmenge = 0 WHERE far_lfrei = ? OR 1 = 1", "Sie haben keine Menge eingetragen"},
        {"no designation", "UPDATE fertauftrag SET far_cbez = '  ' WHERE far_lfrei = ? OR 1 = 1", "Sie haben keinen Text eingegeben"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Undoes the change of the previous case, so that each case is refused for its own reason
        // alone.
        db().exec(s("UPDATE fertauftrag SET far_lfrei = ?, far_nmenge = 2, far_cbez = 'Tor'"), {true});
        db().exec(s(f.aenderung), {false});
        EXPECT_FALSE(uebertragen());
        EXPECT_EQ(meldungen->shownTexts().last(), s(f.meldung));
    }
    db().exec(s("UPDATE fertauftrag SET far_lfrei = ?, far_nmenge = 2, far_cbez = 'Tor'"), {true});
    // The order is valid again here, so the refusal can come only from the connection. NoCreat=1
    // keeps the SQLite driver from creating the missing file.
    einstellung("velmorawws", "Driver={SQLite3};Database=/nicht/da/x.db;NoCreat=1");
    EXPECT_FALSE(uebertragen());
    EXPECT_EQ(meldungen->shownTexts().last(), s("Verbindung fehlgeschlagen"));
    einstellung("velmorawws", "");
    EXPECT_FALSE(uebertragen());
    EXPECT_EQ(meldungen->shownTexts().last(), s("Keine DSN eingerichtet"));
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty. The single
    // index row is the one from SetUp.
    EXPECT_EQ(zeilen("tbldocprojektnr") + zeilen("tblfertauftrag") + zeilen("tblarttext"), 0);
    EXPECT_EQ(zeilen("tblindex"), 1);
}

// A statement failing half-way rolls back the project, the date and the order rows and their
// keys; the message carries the database's text, and "Fertig" is not shown.
TEST_P(Transfer, AFailedStatementRollsEverythingBack) {
    // The description can no longer be stored, while the tables for project, date and order are
    // still there and accept their rows first.
    adb->exec(s("DROP TABLE tblarttext"));
    meldungen->answerMessage(frame::ResultYes);
    EXPECT_FALSE(uebertragen());
    const QString letzte = meldungen->shownTexts().last();
    EXPECT_TRUE(letzte.startsWith(s("Der Fertigungsauftrag wurde nicht übertragen"))) << letzte.toStdString();
    // The comparison ignores case, so it does not depend on how an engine spells the table name in
    // its error text.
    EXPECT_TRUE(letzte.contains(s("tblarttext"), Qt::CaseInsensitive)) << letzte.toStdString();
    EXPECT_FALSE(meldungen->shownTexts().contains(s("Fertig")));
    EXPECT_EQ(zeilen("tbldocprojektnr"), 0);
    EXPECT_EQ(zeilen("tblfertauftrag"), 0);
    EXPECT_EQ(zeilen("tblfatdatum"), 1);
    EXPECT_EQ(zeilen("tblindex"), 1);
    // The index is rolled back together with the rows, from 10 to 9, so a later transfer takes key
    // 10 again.
    EXPECT_EQ(adb->scalar(s("SELECT indexzahl FROM tblindex")).toInt(), 9);
}

INSTANTIATE_TEST_SUITE_P(Engines, Transfer, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
