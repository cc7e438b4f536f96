// Article import files that are broken, hostile or of another format version: each is told in
// German naming the file, writes nothing and keeps memory bounded.
#include "ArticleTenant.h"
#include "Arbeitsmappen.h"

#include "articles/import/ArtikelImport.h"

#include <QFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using namespace mivo;
using articles::ImportStatus;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The process's peak resident memory in KiB since the last reset.
qint64 spitzeKib() {
    QFile f(s("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
void spitzeZuruecksetzen() {
    QFile f(s("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

class FeindlicheDateien : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"werkstoff", "artpreis", "adresse"});
        unit(s("Stk"), 4);
        einstellungen.eintragTyp = 62;
    }
    QString datei(const char* name) { return folder.filePath(s(name)); }
    QString schreibe(const char* name, const QByteArray& inhalt) {
        QFile f(datei(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return datei(name);
    }
    // A workbook of one part, the first sheet, written in pieces (the part may be large).
    QString blatt(const char* name, const QByteArray& anfang, const QByteArray& wiederholt = {}, qint64 mal = 0,
                  const QByteArray& ende = {}) {
        QuaZip zip(datei(name));
        EXPECT_TRUE(zip.open(QuaZip::mdCreate));
        QuaZipFile f(&zip);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(s("xl/worksheets/sheet1.xml"))));
        f.write(anfang);
        for (qint64 i = 0; i < mal; ++i)
            f.write(wiederholt);
        f.write(ende);
        f.close();
        zip.close();
        return datei(name);
    }
    QByteArray inhalt(const QString& pfad) {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    articles::ImportErgebnis importiere(const QString& pfad) {
        auto sitzung = session();
        return articles::artikelImportieren(*sitzung, pfad, einstellungen);
    }
    int anzahl(const char* table) { return scalar(s("SELECT COUNT(*) FROM %1").arg(s(table))).toInt(); }
    articles::ImportEinstellungen einstellungen;
};

const QByteArray kKopf = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Artikelnummer</t></is></c>"
                         "<c r=\"B1\" t=\"inlineStr\"><is><t>Bezeichnung1</t></is></c>"
                         "<c r=\"C1\" t=\"inlineStr\"><is><t>Matchcode</t></is></c></row>"
                         "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>4711</t></is></c>"
                         "<c r=\"B2\" t=\"inlineStr\"><is><t>Rohr</t></is></c><c r=\"C2\" t=\"inlineStr\"><is><t>ROHR</t></is></c></row>";
const QByteArray kEnde = "</sheetData></worksheet>";

TEST_P(FeindlicheDateien, EachIsToldInGermanWritesNothingAndStaysSmall) {
    const QString gut = datei("gut.xlsx");
    ASSERT_TRUE(test::schreibeXlsx(gut, {{s("Artikelnummer"), s("Bezeichnung1"), s("Matchcode")}, {s("4711"), s("Rohr"), s("ROHR")}}));
    const QByteArray gutXlsx = inhalt(gut);
    const QString gutXlsPfad = datei("gut.xls");
    ASSERT_TRUE(test::schreibeXls(gutXlsPfad, {{s("Artikelnummer"), s("Bezeichnung1"), s("Matchcode")}, {s("4711"), s("Rohr"), s("ROHR")}}));
    // Bytes flipped in the packed sheet, just behind its local header's name.
    QByteArray gekippt = gutXlsx;
    const qsizetype teil = gekippt.indexOf("xl/worksheets/sheet1.xml") + 24;
    ASSERT_GT(teil, 24);
    for (qsizetype i = teil + 4; i < teil + 20 && i < gekippt.size(); ++i)
        gekippt[i] = char(~gekippt[i]);
    struct Fall {
        const char* name;
        QString pfad;
        const char* enthaelt;
    };
    const Fall faelle[] = {
        {"row 2147483647", blatt("zeile.xlsx", kKopf + "<row r=\"2147483647\"><c r=\"A2147483647\"><v>1</v></c></row>" + kEnde),
         "\"zeile.xlsx\" kann nicht gelesen werden: die Zelle \"A2147483647\" liegt außerhalb eines Tabellenblatts"},
        {"column beyond XFD", blatt("spalte.xlsx", kKopf + "<row r=\"3\"><c r=\"ZZZZ3\"><v>1</v></c></row>" + kEnde),
         "\"spalte.xlsx\" kann nicht gelesen werden: die Zelle \"ZZZZ3\" liegt außerhalb eines Tabellenblatts"},
        {"one cell at XFD1048576 is one cell", blatt("weit.xlsx", kKopf + "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>" + kEnde),
         "weit.xlsx, Zeile 1048576: weder Artikelnummer noch Kurzbezeichnung."},
        {"zip bomb", blatt("bombe.xlsx", kKopf, QByteArray(1 << 20, ' '), 200, kEnde),
         "\"bombe.xlsx\" kann nicht gelesen werden: der Teil \"xl/worksheets/sheet1.xml\" ist entpackt größer als 128 MB"},
        {"truncated workbook", schreibe("halb.xlsx", gutXlsx.left(gutXlsx.size() / 2)), "\"halb.xlsx\" kann nicht gelesen werden"},
        {"byte-flipped workbook", schreibe("gekippt.xlsx", gekippt), "\"gekippt.xlsx\" kann nicht gelesen werden"},
        {"bad UTF-8", blatt("utf8.xlsx", kKopf + "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>\xff\xfe\xc3</t></is></c></row>" + kEnde),
         "\"utf8.xlsx\" kann nicht gelesen werden"},
        {"truncated old workbook", schreibe("halb.xls", inhalt(gutXlsPfad).left(700)), "\"halb.xls\" kann nicht gelesen werden"},
        {"record file of format 5", schreibe("neu.001", "V;050;Lieferant;;;;\r\nA;N;4711;00;Rohr;20x2;1;0;PCE;19900\r\n"),
         "\"neu.001\" ist im DATANORM-Format 5"},
    };
    spitzeZuruecksetzen();
    const qint64 vorher = spitzeKib();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto r = importiere(f.pfad);
        EXPECT_NE(r.status, ImportStatus::Fertig);
        EXPECT_TRUE(r.meldung.contains(s(f.enthaelt))) << r.meldung.toStdString();
    }
    EXPECT_EQ(anzahl("artikel"), 0);
    EXPECT_EQ(anzahl("artlief"), 0);
    // A refused part is never unpacked: the peak stays far below the 200 MB the bomb unpacks to.
    if (vorher > 0)
        EXPECT_LT(spitzeKib() - vorher, 64 * 1024);
}

// DATANORM 4 holds the price indicator in field 7 and the price unit in field 8; a file without
// a header record is read with the packing unit in field 7.
TEST_P(FeindlicheDateien, RecordFieldsByTheFormatVersion) {
    einstellungen.lieferant = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("LIEFERANT")}});
    const QString pfad = schreibe("v4.001", "V;050391;Lieferant Muster;;;04;EUR\r\n"
                                            "A;N;4711;00;Rohr;20x2;2;0;PCE;19900\r\n"
                                            "A;N;4712;00;Schraube;M8;1;2;PCE;12500\r\n");
    const auto r = importiere(pfad);
    ASSERT_EQ(r.status, ImportStatus::Fertig) << r.meldung.toStdString();
    EXPECT_EQ(scalar(s("SELECT art_nek FROM artikel WHERE art_nnr = '4711'")).toDouble(), 199.0);
    EXPECT_EQ(scalar(s("SELECT art_nek FROM artikel WHERE art_nnr = '4712'")).toDouble(), 1.25);
    EXPECT_EQ(scalar(s("SELECT arl_nvpe FROM artlief JOIN artikel ON art_nid = arl_nartid WHERE art_nnr = '4712'")).toDouble(), 100.0);
    const auto falsch = importiere(schreibe("pe.001", "V;050391;Lieferant;;;04;EUR\r\nA;N;4713;00;Rohr;x;1;9;PCE;100\r\n"));
    EXPECT_EQ(falsch.status, ImportStatus::Fehler);
    EXPECT_EQ(falsch.meldung, s("pe.001, Zeile 2: Feld 8 \"9\" ist keine Preiseinheit (0 bis 3)."));
    const auto ohneKopf = importiere(schreibe("alt.001", "A;N;4714;00;Rohr;x;10;0;PCE;1990\r\n"));
    ASSERT_EQ(ohneKopf.status, ImportStatus::Fertig) << ohneKopf.meldung.toStdString();
    EXPECT_EQ(scalar(s("SELECT art_nek FROM artikel WHERE art_nnr = '4714'")).toDouble(), 1.99);
}

INSTANTIATE_TEST_SUITE_P(Engines, FeindlicheDateien, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
