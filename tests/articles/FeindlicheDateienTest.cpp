// Article import files that are broken, hostile or of another format version: each is told in
// German naming the file, writes nothing and keeps memory bounded.
#include "ArticleTenant.h"
#include "Arbeitsmappen.h"

#include "articles/import/ArtikelImport.h"
#include "platform/os/Einlesegrenze.h"
#include "tests/support/Spitzenspeicher.h"

#include <QFile>

using namespace mivo;
using articles::ImportStatus;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class FeindlicheDateien : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"werkstoff", "artpreis", "adresse"});
        unit(s("Stk"), 4);
        einstellungen.eintragTyp = 62;
        einstellungen.lieferant = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("LIEFERANT")}});
    }
    QString datei(const char* name) { return folder.filePath(s(name)); }
    QString schreibe(const char* name, const QByteArray& inhalt) {
        QFile f(datei(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return datei(name);
    }
    // A file just above the limit of every outside file, its rest left as a hole.
    QString riesig(const char* name, const QByteArray& anfang) {
        const QString pfad = schreibe(name, anfang);
        QFile f(pfad);
        EXPECT_TRUE(f.resize(os::kEinlesegrenzeBytes + 1));
        return pfad;
    }
    // A workbook of its first sheet alone, written in pieces (the part may be large).
    QString blatt(const char* name, const QByteArray& anfang, const QByteArray& wiederholt = {}, qint64 mal = 0,
                  const QByteArray& ende = {}) {
        EXPECT_TRUE(test::schreibeTeile(datei(name), {{s("xl/worksheets/sheet1.xml"), anfang, wiederholt, mal, ende}}));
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

// A good record file of version 4: its fixed-width header and two articles.
const QByteArray kSatzDatei = "V 010124" + QByteArray("Grosshandel Muster").leftJustified(115, ' ') + "04EUR\r\n"
                              "A;N;4711;00;Rohr;20x2;1;0;PCE;19900\r\n"
                              "A;N;4712;00;Schraube;M8;2;2;PCE;12500\r\n";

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
    // Bytes flipped in the price of the record file's first article.
    QByteArray gekippteSaetze = kSatzDatei;
    const qsizetype preis = gekippteSaetze.indexOf("19900");
    ASSERT_GT(preis, 0);
    for (qsizetype i = preis; i < preis + 3; ++i)
        gekippteSaetze[i] = char(~gekippteSaetze[i]);
    QByteArray utf16 = "\xFF\xFE";
    for (const QChar c : QString::fromLatin1(kSatzDatei))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QByteArray mb(1 << 20, ' ');
    struct Fall {
        const char* name;
        QString pfad;
        const char* enthaelt;
    };
    const Fall faelle[] = {
        // Workbooks.
        {"row 2147483647", blatt("zeile.xlsx", kKopf + "<row r=\"2147483647\"><c r=\"A2147483647\"><v>1</v></c></row>" + kEnde),
         "\"zeile.xlsx\" kann nicht gelesen werden: die Zelle \"A2147483647\" liegt außerhalb eines Tabellenblatts"},
        {"column beyond XFD", blatt("spalte.xlsx", kKopf + "<row r=\"3\"><c r=\"ZZZZ3\"><v>1</v></c></row>" + kEnde),
         "\"spalte.xlsx\" kann nicht gelesen werden: die Zelle \"ZZZZ3\" liegt außerhalb eines Tabellenblatts"},
        {"one cell at XFD1048576 is one cell", blatt("weit.xlsx", kKopf + "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>" + kEnde),
         "weit.xlsx, Zeile 1048576: weder Artikelnummer noch Kurzbezeichnung."},
        {"zip bomb: the sheet alone", blatt("bombe.xlsx", kKopf, mb, 70, kEnde),
         "\"bombe.xlsx\" kann nicht gelesen werden: der Teil \"xl/worksheets/sheet1.xml\" ist entpackt größer als 64 MB"},
        {"zip bomb: sheet and shared strings together", [&] {
             const QString p = datei("bomben.xlsx");
             EXPECT_TRUE(test::schreibeTeile(p, {{s("xl/worksheets/sheet1.xml"), kKopf, mb, 40, kEnde},
                                                 {s("xl/sharedStrings.xml"), "<?xml version=\"1.0\"?><sst>", mb, 40, "</sst>"}}));
             return p;
         }(),
         "\"bomben.xlsx\" kann nicht gelesen werden: Tabellenblatt und Texte sind entpackt zusammen größer als 64 MB"},
        {"huge workbook", riesig("riesig.xlsx", gutXlsx), "Die Datei \"riesig.xlsx\" ist größer als 64 MB und wird nicht eingelesen."},
        {"truncated workbook", schreibe("halb.xlsx", gutXlsx.left(gutXlsx.size() / 2)), "\"halb.xlsx\" kann nicht gelesen werden"},
        {"byte-flipped workbook", schreibe("gekippt.xlsx", gekippt), "\"gekippt.xlsx\" kann nicht gelesen werden"},
        {"workbook in a wrong encoding (no UTF-8)",
         blatt("utf8.xlsx", kKopf + "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>\xff\xfe\xc3</t></is></c></row>" + kEnde),
         "\"utf8.xlsx\" kann nicht gelesen werden"},
        {"NUL-filled workbook", schreibe("nul.xlsx", QByteArray(4096, '\0')), "\"nul.xlsx\" kann nicht gelesen werden"},
        {"truncated old workbook", schreibe("halb.xls", inhalt(gutXlsPfad).left(700)), "\"halb.xls\" kann nicht gelesen werden"},
        // Record files.
        {"truncated record file", schreibe("halb.001", kSatzDatei.left(kSatzDatei.indexOf("A;N;4712") + 12)), "halb.001, Zeile 3: Feld 6 fehlt."},
        {"byte-flipped record file", schreibe("gekippt.001", gekippteSaetze), "gekippt.001, Zeile 2: Feld 10 \""},
        {"huge record file", riesig("riesig.001", kSatzDatei), "Die Datei \"riesig.001\" ist größer als 64 MB und wird nicht eingelesen."},
        {"record file in UTF-16", schreibe("utf16.001", utf16), "Die Datei \"utf16.001\" ist als UTF-16-Text gespeichert"},
        {"NUL-filled record file", schreibe("nul.001", QByteArray(4096, '\0')), "Die Datei \"nul.001\" ist keine DATANORM-Datei: Zeile 1 enthält Nullbytes."},
        {"record file of format 6", schreibe("neu.001", "V;060;A;20300101;EUR;Lieferant;;\r\nA;N;4711;Rohr;20x2;PCE;1;1;19900\r\n"),
         "Die Datei \"neu.001\" ist im DATANORM-Format 6; eingelesen werden Dateien der DATANORM-Formate 4 und 5."},
    };
    test::spitzeZuruecksetzen();
    const qint64 vorher = test::spitzenspeicher();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto r = importiere(f.pfad);
        EXPECT_NE(r.status, ImportStatus::Fertig);
        EXPECT_TRUE(r.meldung.contains(s(f.enthaelt))) << r.meldung.toStdString();
    }
    EXPECT_EQ(anzahl("artikel"), 0);
    EXPECT_EQ(anzahl("artlief"), 0);
    EXPECT_EQ(anzahl("katzuordnung"), 0);
    EXPECT_EQ(anzahl("mengeneinheit"), 1);
    // Nothing refused is read or unpacked whole: the peak stays far below the 70 to 80 MB the
    // bombs unpack to and the 64 MB of the huge files.
    if (vorher > 0) {
        EXPECT_LT(test::spitzenspeicher() - vorher, 32LL * 1024 * 1024);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FeindlicheDateien, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
