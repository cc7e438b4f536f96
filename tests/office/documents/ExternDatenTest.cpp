// Outside views over a named ODBC connection: the test database read back through the ODBC
// driver of its engine, a picked row becoming an address by its field mapping, writing
// statements refused, an unreachable source reported. On both engines.
#include "tests/office/documents/ExportTenant.h"

#include "frame/nav/MenuBaum.h"
#include "office/documents/ExternDaten.h"
#include "navigator/lists/Ansichtsliste.h"
#include "navigator/lists/ListError.h"
#include "navigator/lists/ListenKopie.h"
#include "navigator/services/Picker.h"

namespace mivo {
namespace {

using test::s;
namespace od = office::documents;

class ExternDaten : public test::ExportTenant {
public:
    // The scratch database as an outside source, its login apart from the data source.
    od::ExterneVerbindung quelle() const {
        const db::ConnectionInfo& i = scratch->info();
        od::ExterneVerbindung v;
        v.name = s("Altbestand");
        if (i.engine == db::Engine::SQLite) {
            v.datenquelle = s("Driver=SQLite3;Database=%1;").arg(i.path);
        } else {
            v.datenquelle = s("Driver=PostgreSQL Unicode;Servername=%1;Port=%2;Database=%3;")
                                .arg(i.host.isEmpty() ? s("localhost") : i.host)
                                .arg(i.port)
                                .arg(i.database);
            v.benutzer = i.user;
            v.passwort = i.password;
        }
        return v;
    }
    void altbestand() {
        db->exec(s("CREATE TABLE kundenstamm_alt (kname VARCHAR(40), kort VARCHAR(40), ktage INTEGER)"));
        db->exec(s("INSERT INTO kundenstamm_alt VALUES ('Müller & Söhne', 'Ulm', 14), ('Beta', 'Hof', 30)"));
    }
    od::ExterneAnsicht ansichtAnlegen(qint64 verbindung, const QString& sql) {
        od::ExterneAnsicht a = od::ansichtOeffnen(*db, s("ANSICHT_ALTKUNDEN"));
        a.verbindung = verbindung;
        a.sql = sql;
        od::ansichtSpeichern(*db, a);
        return a;
    }
};

TEST_P(ExternDaten, ViewListsTheOutsideRowsAndAPickedRowBecomesAnAddress) {
    altbestand();
    const qint64 vid = od::verbindungSpeichern(*db, quelle(), false);
    // The password is stored protected, never in the clear, and read back to connect.
    if (!quelle().passwort.isEmpty()) {
        const QString gespeichert = scalar(s("SELECT \"ecn_mpasswort\" FROM \"external_connections\"")).toString();
        EXPECT_FALSE(gespeichert.contains(quelle().passwort));
        EXPECT_EQ(od::verbindung(*db, vid)->passwort, quelle().passwort);
    }
    // Opening the query of a new name makes the view, opening it again edits the same one.
    const od::ExterneAnsicht a = ansichtAnlegen(vid, s("SELECT kname, kort, ktage FROM kundenstamm_alt ORDER BY kname"));
    EXPECT_EQ(od::ansichtOeffnen(*db, s("ansicht_altkunden ")).id, a.id);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"external_views\"")), 1);

    // The navigator's list of the view: the outside rows with their columns, no id column.
    const navigator::lists::ResultSet t = navigator::lists::ansichtsliste(*db, s(" ANSICHT_ALTKUNDEN"));
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.names(), (QStringList{s("kname"), s("kort"), s("ktage")}));
    EXPECT_EQ(t.idColumn(), -1);
    EXPECT_EQ(t.value(1, 0).toString(), s("Müller & Söhne"));
    EXPECT_EQ(t.value(1, 2).toInt(), 14);

    // The mapping makes the confirmed row an address: a field, another field and a constant.
    zeile("feldzuordnung", {{s("fzu_nid"), 1}, {s("fzu_cview"), s("ANSICHT_ALTKUNDEN")}, {s("fzu_cfeld1"), s("kname")}, {s("fzu_cfeld2"), s("adr_cmatch")}});
    zeile("feldzuordnung", {{s("fzu_nid"), 2}, {s("fzu_cview"), s("ANSICHT_ALTKUNDEN")}, {s("fzu_cfeld1"), s("kort")}, {s("fzu_cfeld2"), s("adr_cort")}});
    zeile("feldzuordnung", {{s("fzu_nid"), 3}, {s("fzu_cview"), s("ANSICHT_ALTKUNDEN")}, {s("fzu_cfeld1"), s("'Import'")}, {s("fzu_cfeld2"), s("adr_cname")}});
    auto session = this->session();
    db::Cursor& liste = navigator::lists::alsCursor(*session, s("curerg"), t, nullptr);
    liste.go(1);
    nav::MenuBaumRow adressen;
    adressen.parent = s("stammdaten");
    adressen.nstatus = 1;
    adressen.table = s("adresse");
    adressen.katfield = s("adr_nid");
    const std::vector<nav::MenuBaumRow> registry{adressen};
    navigator::PickerContext ctx;
    ctx.nstatus = 1;
    ctx.akt_typ = -99999;
    ctx.akt_tabelle = s("ANSICHT_ALTKUNDEN");
    ctx.session = session.get();
    ctx.registry = &registry;
    frame::PickResult result;
    ASSERT_TRUE(navigator::pickerOk(ctx, &liste, nullptr, result)) << gezeigt().toStdString();
    ASSERT_GT(result.nnummer, 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adresse\" WHERE \"adr_nid\" = ? AND \"adr_cmatch\" = ? AND \"adr_cort\" = 'Ulm' AND "
                      "\"adr_cname\" = 'Import'"),
                    {result.nnummer, s("Müller & Söhne")}),
              1);
}

TEST_P(ExternDaten, WritingStatementsAreNeverRun) {
    altbestand();
    const qint64 vid = od::verbindungSpeichern(*db, quelle(), false);
    const char* const schreibend[] = {
        "UPDATE kundenstamm_alt SET kort = 'X'",
        "SELECT 1; DELETE FROM kundenstamm_alt",
        "WITH x AS (DELETE FROM kundenstamm_alt RETURNING *) SELECT * FROM x",
        "SELECT * INTO kopie FROM kundenstamm_alt",
        "  -- Kommentar\n DROP TABLE kundenstamm_alt",
    };
    for (const char* sql : schreibend) {
        ansichtAnlegen(vid, s(sql));
        QString fehler;
        EXPECT_FALSE(od::ansichtLesen(*db, s("ANSICHT_ALTKUNDEN"), fehler)) << sql;
        EXPECT_TRUE(fehler.contains(s("keine reine Leseabfrage"))) << fehler.toStdString();
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM kundenstamm_alt WHERE kort = 'X'")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM kundenstamm_alt")), 2);
    // Words inside quoted texts and comments are no statements of their own.
    EXPECT_TRUE(od::nurLesend(s("SELECT 'UPDATE; DROP' AS t /* DELETE */ FROM kundenstamm_alt;")));
}

TEST_P(ExternDaten, UnreachableSourceOrMissingViewIsReported) {
    od::ExterneVerbindung v = quelle();
    v.datenquelle = s("Driver=PostgreSQL Unicode;Servername=127.0.0.1;Port=1;Database=nichts;");
    const qint64 vid = od::verbindungSpeichern(*db, v, false);
    ansichtAnlegen(vid, s("SELECT 1"));
    QString fehler;
    EXPECT_FALSE(od::ansichtLesen(*db, s("ANSICHT_ALTKUNDEN"), fehler));
    EXPECT_TRUE(fehler.startsWith(s("Die Datenverbindung \"Altbestand\" ist nicht erreichbar"))) << fehler.toStdString();
    // The list says the same instead of showing rows.
    try {
        navigator::lists::ansichtsliste(*db, s("ANSICHT_FEHLT"));
        ADD_FAILURE() << "no rows expected";
    } catch (const navigator::lists::ListError& e) {
        EXPECT_EQ(e.text(), s("Die Datenbankansicht \"ANSICHT_FEHLT\" ist nicht eingerichtet."));
    }
    // A login with a semicolon or a brace stays one value of the connection text.
    v.benutzer = s("a;DSN=x");
    v.passwort = s("p}w;d");
    EXPECT_TRUE(od::odbcText(v).endsWith(s("UID={a;DSN=x};PWD={p}}w;d};")));
    v.benutzer = s("leser");
    v.passwort = s("ohne-Sonderzeichen");
    EXPECT_TRUE(od::odbcText(v).endsWith(s("UID=leser;PWD=ohne-Sonderzeichen;")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ExternDaten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
