// The spreadsheet export as the spreadsheet programs read it: cell types and places, left-out
// columns, the field table, flex rows, an empty cursor and a target that is held open; and the
// callers that hand their lists to it. On both engines.
#include "tests/office/documents/ExportTenant.h"

#include "frame/procs/WebLinks.h"
#include "office/documents/ExcelExport.h"
#include "office/documents/ExcelZusatzfelder.h"
#include "office/documents/Registration.h"
#include "platform/report/Rows.h"
#include "production/costing/Nachkalklauf.h"
#include "sales/panels/BestellverknuepfungenBefehle.h"

#include <QDir>

namespace mivo {
namespace {

using test::s;
namespace od = office::documents;
using Z = test::Zelle;

db::FieldMeta feld(const char* name, db::FieldType typ, int breite = 0, int stellen = 0) { return {s(name), typ, breite, stellen, {}, {}}; }

class ExcelExport : public test::ExportTenant {
public:
    // A list as the callers build it: a number kept as text, a technical id, two logical
    // columns, an amount, a date, a remark, a wage mode and a text with carriage returns.
    db::Cursor& liste(db::DataSession& session) {
        using T = db::FieldType;
        db::Cursor& c = session.createCursor(s("curliste"), {feld("cnummer", T::Character, 10), feld("interne_id", T::Integer),
                                                             feld("lerledigt", T::Logical), feld("P11", T::Logical),
                                                             feld("nbetrag", T::Numeric, 10, 2), feld("ddatum", T::Date),
                                                             feld("cbemerkung", T::Memo), feld("Lohnart", T::Integer),
                                                             feld("_ctext", T::Memo)});
        c.appendAsRead({db::Value(s("007  ")), db::Value(11), db::Value(true), db::Value(true), db::Value::numeric(12.5, 2),
                        db::Value(QDate(2026, 3, 4)), db::Value::memo(s("lang")), db::Value(2), db::Value::memo(s("a\r\nb"))});
        c.appendAsRead({db::Value(s("")), db::Value(12), db::Value(false), db::Value(false), db::Value::numeric(0, 2),
                        db::Value(QDate()), db::Value::memo(s("")), db::Value(7), db::Value::memo(s(""))});
        return c;
    }
};

TEST_P(ExcelExport, CellsTypesAndPlacesAsTheSpreadsheetReadsThem) {
    auto session = this->session();
    const od::ExcelTabelle t = od::tabelleAus(liste(*session));
    od::ExcelAuftrag a;
    a.datei = datei("liste.xls");
    a.titel = s("Auftrag A-1");
    a.alleLogisch = false;
    QString fehler;
    ASSERT_TRUE(od::excelExport(t, a, fehler)) << fehler.toStdString();
    // An ".xls" name is written as the one format there is.
    const QString ziel = datei("liste.xlsx");
    ASSERT_TRUE(QFile::exists(ziel));
    EXPECT_FALSE(QFile::exists(datei("liste.xls")));

    const test::Blattinhalt b = test::openpyxlLesen(ziel);
    // Title in A1, row 2 empty, headers in row 3; "interne_id" and the logical column (not
    // P11) are left out and the next columns close up.
    EXPECT_EQ(b["A1"], (Z{s("str"), s("Auftrag A-1")}));
    EXPECT_EQ(b["A2"], Z{});
    struct Fall {
        const char* ref;
        Z erwartet;
    } const faelle[] = {
        {"A3", {s("str"), s("Cnummer")}},
        {"B3", {s("str"), s("P11")}},
        {"A4", {s("str"), s("007")}},  // a text, not the number 7, blanks at the end removed
        {"B4", {s("str"), s("Ja")}},
        {"B5", {s("str"), s("Nein")}},
        {"C4", {s("float"), s("12.5")}},
        {"C5", {}},  // 0 leaves the cell empty
        {"D4", {s("datetime"), s("2026-03-04 00:00:00")}},
        {"D5", {}},
        {"E4", {s("str"), s("lang")}},
        {"F4", {s("str"), s("Verrechnugssatz")}},  // the wage mode by its name
        {"F5", {s("int"), s("7")}},                // an unknown mode stays a number
        {"G4", {s("str"), s("a\nb")}},             // carriage returns removed for "_" columns
        {"H3", {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(b[f.ref], f.erwartet) << f.ref;
    EXPECT_EQ(b.breiten.value(s("E")), 200);  // the remark column

    // The office suite reads the same: the title line, an empty line, the headers, "007" as it stands.
    const QStringList csv = test::alsCsv(ziel, folder.filePath(s("csv")));
    ASSERT_GE(csv.size(), 4);
    EXPECT_EQ(csv[0].section(u',', 0, 0), s("Auftrag A-1"));
    EXPECT_EQ(csv[2].section(u',', 0, 2), s("Cnummer,P11,Nbetrag"));
    EXPECT_EQ(csv[3].section(u',', 0, 1), s("007,Ja"));

    // With the workstation's "Excel_all" every logical column goes out.
    settings->savesetting(s("Excel_all"), s("1"));
    a.alleLogisch.reset();
    a.titel.clear();
    ASSERT_TRUE(od::excelExport(t, a, fehler));
    const test::Blattinhalt alle = test::openpyxlLesen(ziel);
    EXPECT_EQ(alle["B1"], (Z{s("str"), s("Lerledigt")}));
    EXPECT_EQ(alle["B2"], (Z{s("str"), s("Ja")}));
    EXPECT_EQ(alle["C1"], (Z{s("str"), s("P11")}));
}

TEST_P(ExcelExport, EmptyCursorGivesTheTitleOnly) {
    auto session = this->session();
    db::Cursor& c = liste(*session);
    for (bool ok = c.first(); ok; ok = c.next())
        c.markDeleted();
    od::ExcelAuftrag a{datei("leer.xlsx"), false, -1, s("Titel")};
    ASSERT_TRUE(od::excelExport(od::tabelleAus(c), a));
    const test::Blattinhalt b = test::openpyxlLesen(datei("leer.xlsx"));
    EXPECT_EQ(b.zellen.size(), 1);
    EXPECT_EQ(b["A1"], (Z{s("str"), s("Titel")}));
}

TEST_P(ExcelExport, FieldTableRenamesPlacesAndLeavesOutOnlyForItsOwnExport) {
    auto session = this->session();
    const od::ExcelTabelle t = od::tabelleAus(liste(*session));
    const od::Feldtabelle felder = {
        {true, s("Nbetrag"), s("Betrag"), 1},
        {false, s("Cnummer"), s("Nummer"), 0},
        {true, s("Ddatum"), s("Datum"), 2},
    };
    od::ExcelAuftrag a{datei("felder.xlsx"), false, 5, {}, &felder, false};
    ASSERT_TRUE(od::excelExport(t, a));
    const test::Blattinhalt b = test::openpyxlLesen(datei("felder.xlsx"));
    // Listed columns at their places under their new headers, "Cnummer" unmarked and left
    // out; an unlisted column (P11) takes the running number; only the first five columns are
    // considered, so the listed date is not written.
    EXPECT_EQ(b["A1"], (Z{s("str"), s("Betrag")}));
    EXPECT_EQ(b["B1"], (Z{s("str"), s("P11")}));
    EXPECT_EQ(b["A2"], (Z{s("float"), s("12.5")}));
    EXPECT_EQ(b["B3"], (Z{s("str"), s("Nein")}));
    EXPECT_EQ(b.zellen.size(), 5);

    // The next export without the table writes the list's own headers.
    a.felder = nullptr;
    ASSERT_TRUE(od::excelExport(t, a));
    EXPECT_EQ(test::openpyxlLesen(datei("felder.xlsx"))["A1"], (Z{s("str"), s("Cnummer")}));
}

TEST_P(ExcelExport, AddressWithTwoFlexRowsGivesTwoRows) {
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("ACME")}});
    const qint64 partner = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Partner GmbH   ")}});
    const qint64 ohne = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Ohne")}});
    const qint64 groesse = insert("zfelder", "zfe_nid", {{s("zfe_cname"), s("Größe")}, {s("zfe_norder"), 1}});
    const qint64 bezug = insert("zfelder", "zfe_nid", {{s("zfe_cname"), s("Bezug")}, {s("zfe_norder"), 2}, {s("zfe_ntabid"), 1}});
    for (const char* g : {"XL", "M"}) {
        const qint64 zpo = insert("zpositionen", "zpo_nid", {{s("zpo_nadrid"), kunde}});
        insert("zwerte", "zwe_nid", {{s("zwe_nzpoid"), zpo}, {s("zwe_nzfeid"), groesse}, {s("zwe_cwert"), s(g)}});
        insert("zwerte", "zwe_nid", {{s("zwe_nzpoid"), zpo}, {s("zwe_nzfeid"), bezug}, {s("zwe_cwert"), QString::number(partner)}});
    }
    auto session = this->session();
    db::Cursor& data = session->createCursor(s("data"), {feld("such", db::FieldType::Character, 20), feld("interne_id", db::FieldType::Integer)});
    data.appendAsRead({db::Value(s("ACME")), db::Value(kunde)});
    data.appendAsRead({db::Value(s("Ohne")), db::Value(ohne)});
    const od::ExcelTabelle t = od::mitZusatzfeldern(*db, od::tabelleAus(data));
    ASSERT_TRUE(od::excelExport(t, {datei("flex.xlsx"), false, -1, {}, nullptr, false}));
    const test::Blattinhalt b = test::openpyxlLesen(datei("flex.xlsx"));
    EXPECT_EQ(b["B1"], (Z{s("str"), s("Größe")}));
    EXPECT_EQ(b["C1"], (Z{s("str"), s("Bezug")}));
    EXPECT_EQ(b["A2"], (Z{s("str"), s("ACME")}));
    EXPECT_EQ(b["B2"], (Z{s("str"), s("XL")}));
    EXPECT_EQ(b["C2"], (Z{s("str"), s("Partner GmbH")}));  // the address id shows its short name
    EXPECT_EQ(b["A3"], (Z{s("str"), s("ACME")}));
    EXPECT_EQ(b["B3"], (Z{s("str"), s("M")}));
    EXPECT_EQ(b["A4"], (Z{s("str"), s("Ohne")}));
    EXPECT_EQ(b["B4"], Z{});
    EXPECT_EQ(b.zeilen, 4);
}

TEST_P(ExcelExport, TargetHeldOpenOrDamagedKeepsTheOldFileAndSaysWhy) {
    auto session = this->session();
    const od::ExcelTabelle t = od::tabelleAus(liste(*session));
    const QString ziel = datei("offen.xlsx");
    {
        QFile alt(ziel);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alter Inhalt");
    }
    // The office suite holds the file open: its lock file stands beside it.
    QFile sperre(datei(".~lock.offen.xlsx#"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    EXPECT_FALSE(od::excelExport(t, {ziel, true, -1, {}, nullptr, false}));
    EXPECT_TRUE(gezeigt().contains(s("ist geöffnet"))) << gezeigt().toStdString();
    QFile alt(ziel);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("alter Inhalt"));
    alt.close();
    EXPECT_EQ(QDir(folder.path()).entryList({s("*.neu")}, QDir::Files | QDir::Hidden).size(), 0);

    // Closed again, it is replaced whole; a damaged old file is no obstacle.
    sperre.remove();
    EXPECT_TRUE(od::excelExport(t, {ziel, false, -1, {}, nullptr, false}));
    EXPECT_EQ(test::openpyxlLesen(ziel)["A2"], (Z{s("str"), s("007")}));
}

TEST_P(ExcelExport, CancelledFileChoiceWritesNothing) {
    auto session = this->session();
    dialogAntwort.clear();
    QString fehler;
    EXPECT_FALSE(od::excelExport(od::tabelleAus(liste(*session)), {}, fehler));
    EXPECT_EQ(dialoge, QStringList{s("export.xls")});
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_TRUE(messages.shownTexts().isEmpty());
}

// The callers' hooks, as the program registers them: the purchases page and the post-costing run.
TEST_P(ExcelExport, CallersWriteThroughTheRegisteredExport) {
    od::registerDocumentServices();
    auto session = this->session();
    db::Cursor& c = liste(*session);
    sales::panels::bestellDienste().excelExport(c, datei("bestell.xls"), true, c.fieldCount() - 1, s("Auftrag 4711"));
    const test::Blattinhalt b = test::openpyxlLesen(datei("bestell.xlsx"));
    EXPECT_EQ(b["A1"], (Z{s("str"), s("Auftrag 4711")}));
    EXPECT_EQ(b["G3"], Z{});  // the last column is not considered
    EXPECT_EQ(geoeffnet, QList<QUrl>{QUrl::fromLocalFile(datei("bestell.xlsx"))});

    report::Rows rows(s("curauf"), {s("Auftrag"), s("Lohnart"), s("Lohn")});
    rows.addRow({expr::Value(s("A-1")), expr::Value(3), expr::Value(10.25)});
    ASSERT_TRUE(production::costing::nachkalklaufDienste().excelExport(rows, datei("nachkalk.xls")));
    const test::Blattinhalt n = test::openpyxlLesen(datei("nachkalk.xlsx"));
    EXPECT_EQ(n["B2"], (Z{s("str"), s("Stundenlohn(intern)")}));
    EXPECT_EQ(n["C2"], (Z{s("float"), s("10.25")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ExcelExport, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
