// The order's project in the outside production database, reached over ODBC (the SQLite or
// PostgreSQL ODBC driver on a scratch database of the engine standing in for it).
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/VelmoraProjekt.h"
#include "tests/sales/documents/editor/OkTenant.h"
#include "sales/documents/forms/BaseSqlAussen.h"

namespace mivo {
namespace {

using test::odbcString;
using test::s;

class VelmoraTest : public test::OkTenant {
protected:
    void SetUp() override {
        OkTenant::SetUp();
        aussen = std::make_unique<test::ScratchDatabase>(GetParam());
        adb = aussen->connect();
        adb->exec(s("CREATE TABLE tbldocprojektnr (prjnr INTEGER, prjprojektnr VARCHAR(30), prjname VARCHAR(80))"));
        adb->exec(s("CREATE TABLE tblindex (tbl VARCHAR(40), indexzahl INTEGER)"));
        global("velmorawws", odbcString(aussen->info()).toUtf8().constData());
        sales::BelegformDienste d;
        d.aussenSql = [this](db::DataSession& session) {
            ++verbunden;
            return std::make_unique<sales::forms::BaseSqlAussen>(session);
        };
        sales::setBelegformDienste(d);
    }
    void TearDown() override {
        sales::setBelegformDienste({});
        adb.reset();
        aussen.reset();
        OkTenant::TearDown();
    }
    qint64 auftrag(const char* nummer, const char* betreff, int kind = 11) {
        return dokument(kind, {{s("auf_cfaufnr"), s(nummer)}, {s("auf_cbetreff"), s(betreff)}});
    }
    bool projekt(qint64 id) {
        auto doc = formular(id);
        return sales::velmoraprojekt(*doc);
    }
    // The outside project table, ordered, as "nr:number:name" lines, and the index.
    QString projekte() {
        QSqlQuery q = adb->exec(s("SELECT prjnr, prjprojektnr, prjname FROM tbldocprojektnr ORDER BY prjnr"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out.join(u' ');
    }
    QString index() { return adb->scalar(s("SELECT indexzahl FROM tblindex WHERE tbl = 'tbldocprojektnr'")).toString(); }
    qint64 nprojekt(qint64 id) { return field("auftrag", "auf_nprojekt", "auf_nid", id).toLongLong(); }

    std::unique_ptr<test::ScratchDatabase> aussen;
    std::unique_ptr<db::Database> adb;
    int verbunden = 0;
};

TEST_P(VelmoraTest, AnOrderGetsItsProjectOrRenamesTheOneItHas) {
    struct Fall {
        const char* name;
        std::vector<const char*> vorher;  // statements on the outside database
        const char* betreff;
        qint64 nprojekt;
        const char* projekte;
        const char* index;
    };
    const Fall faelle[] = {
        {"existing project is renamed only", {"INSERT INTO tbldocprojektnr VALUES (5, 'AU-1', 'Alt')"}, "Neu", 0, "5:AU-1:Neu", ""},
        {"next number after the highest",
         {"INSERT INTO tbldocprojektnr VALUES (7, 'X-7', 'x')", "INSERT INTO tblindex VALUES ('tbldocprojektnr', 7)"}, "Halle 3", 8,
         "7:X-7:x 8:AU-1:Halle 3", "8"},
        {"empty table starts at 1", {}, "Halle 3", 1, "1:AU-1:Halle 3", "1"},
        {"an index behind the table is passed over",
         {"INSERT INTO tbldocprojektnr VALUES (9, 'X-9', 'x')", "INSERT INTO tblindex VALUES ('tbldocprojektnr', 3)"}, "Halle 3", 10,
         "9:X-9:x 10:AU-1:Halle 3", "10"},
        {"an apostrophe is stored as typed", {}, "O'Neill's Halle", 1, "1:AU-1:O'Neill's Halle", "1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        adb->exec(s("DELETE FROM tbldocprojektnr"));
        adb->exec(s("DELETE FROM tblindex"));
        for (const char* sql : f.vorher)
            adb->exec(s(sql));
        const qint64 id = auftrag("AU-1", f.betreff);
        EXPECT_TRUE(projekt(id));
        EXPECT_EQ(nprojekt(id), f.nprojekt);
        EXPECT_EQ(projekte(), s(f.projekte));
        EXPECT_EQ(index(), s(f.index));
        db->exec(s("DELETE FROM \"auftrag\""));
    }
    // Two orders one after the other never share a number.
    const qint64 a = auftrag("AU-2", "A"), b = auftrag("AU-3", "B");
    EXPECT_TRUE(projekt(a));
    EXPECT_TRUE(projekt(b));
    EXPECT_EQ(nprojekt(b), nprojekt(a) + 1);
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();
}

TEST_P(VelmoraTest, WhatNeverReachesTheOutsideDatabase) {
    struct Fall {
        const char* name;
        int kind;
        const char* betreff;
        const char* dsn;       // null: as set up
        bool dienst;
        bool verbindet;
        const char* meldung;   // null: silent
    };
    const Fall faelle[] = {
        {"empty subject", 11, "  ", nullptr, true, true, "Sie haben keinen Betreff eingegeben"},
        {"an offer", 10, "Halle", nullptr, true, false, nullptr},
        {"an invoice", 13, "Halle", nullptr, true, false, nullptr},
        {"no data source", 11, "Halle", "", true, false, nullptr},
        {"data source 0", 11, "Halle", "0", true, false, nullptr},
        {"no connection", 11, "Halle", "Driver=KeinTreiber;", true, true, "Verbindung zum SQL-Server fehlgeschlagen"},
        {"no ODBC service", 11, "Halle", nullptr, false, false, "Die Anbindung an die Fertigungsdatenbank ist nicht verfügbar."},
    };
    const QString dsn = odbcString(aussen->info());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        global("velmorawws", f.dsn ? f.dsn : dsn.toUtf8().constData());
        if (!f.dienst)
            sales::setBelegformDienste({});
        verbunden = 0;
        const std::size_t vorher = messages.shown().size();
        const qint64 id = auftrag("AU-5", f.betreff, f.kind);
        EXPECT_FALSE(projekt(id));
        EXPECT_EQ(verbunden > 0, f.verbindet);
        // One message each, never a second one of the connection itself.
        EXPECT_EQ(messages.shown().size() - vorher, f.meldung ? 1u : 0u) << messages.shownTexts().join(u'\n').toStdString();
        EXPECT_EQ(messages.shown().size() > vorher && messages.shown().back().text == s(f.meldung ? f.meldung : ""), f.meldung != nullptr);
        EXPECT_EQ(projekte(), QString());
        EXPECT_EQ(nprojekt(id), 0);
    }
}

// The draw raises the index row and inserts the project in one outside transaction: when the
// insert is refused, the raise is undone too, and the order keeps no number.
TEST_P(VelmoraTest, ARefusedProjectRowUndoesTheRaisedIndex) {
    adb->exec(s("DROP TABLE tbldocprojektnr"));
    adb->exec(s("CREATE TABLE tbldocprojektnr (prjnr INTEGER, prjprojektnr VARCHAR(30), "
                "prjname VARCHAR(80) CHECK (prjname <> 'Gesperrt'))"));
    adb->exec(s("INSERT INTO tblindex VALUES ('tbldocprojektnr', 7)"));
    const qint64 gesperrt = auftrag("AU-7", "Gesperrt");
    EXPECT_FALSE(projekt(gesperrt));
    EXPECT_EQ(index(), s("7"));
    EXPECT_EQ(projekte(), QString());
    EXPECT_EQ(nprojekt(gesperrt), 0);
    // The connection is usable again afterwards: the next order draws the next number.
    const qint64 frei = auftrag("AU-8", "Halle");
    EXPECT_TRUE(projekt(frei));
    EXPECT_EQ(index(), s("8"));
    EXPECT_EQ(projekte(), s("8:AU-8:Halle"));
    EXPECT_EQ(nprojekt(frei), 8);
}

INSTANTIATE_TEST_SUITE_P(Engines, VelmoraTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
