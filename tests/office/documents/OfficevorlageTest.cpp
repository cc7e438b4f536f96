/*
 * Tests the filling of letter and workbook templates from an order, its address and the list
 * cursors, down to the files written. Small office packages are built in memory, stored as
 * templates and passed to documents::office() through OfficeMandant, which owns a scratch database
 * and records which files were shown and which addresses were filed under. The results are read
 * back in two ways: directly from the package parts, and through the office suite's CSV export.
 * Templates and filled copies lie in separate temporary folders. An order has to be created before
 * a list is built, because the list takes over the address stored by auftrag().
 */
#include "office/documents/Officevorlage.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/office/Arbeitsblatt.h"
#include "platform/office/Konverter.h"
#include "platform/office/Mappenaufbau.h"
#include "platform/office/Paket.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::office::documents {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }
// The parts declare UTF-8 in their XML header, so built text is converted through here before it
// is stored.
QByteArray b(const QString& text) { return text.toUtf8(); }

namespace P = officefile;

// ---- small office files, built part by part -----------------------------------------------

QString escape(const QString& t) { return t.toHtmlEscaped(); }

// A worksheet of inline-text cells ("A1" -> text).
QByteArray blattXml(const std::vector<std::pair<QString, QString>>& zellen) {
    // The map puts the rows in ascending order, but cells within a row keep the order they are
    // given in. Callers therefore list the cells of a row from left to right.
    std::map<int, QString> zeilen;
    for (const auto& [ref, text] : zellen) {
        // The column letters are worked out first and their length is cut off the reference: for
        // "A14" the name is "A", one character, and the rest gives row 14.
        const int nr = ref.mid(P::Arbeitsblatt::spaltenName(P::Arbeitsblatt::spalteAus(ref)).size()).toInt();
        // Both values go in with a single arg() call, so a "%1" inside a cell text would not be
        // taken for a placeholder.
        zeilen[nr] += s("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(ref, escape(text));
    }
    QString daten;
    for (const auto& [nr, c] : zeilen)
        daten += s("<row r=\"%1\">%2</row>").arg(nr).arg(c);
    return b(s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetViews><sheetView "
               "workbookViewId=\"0\"/></sheetViews><sheetData>%1</sheetData></worksheet>")
                 .arg(daten));
}

// One running number ties the parts of a sheet together: the second entry becomes sheet2.xml, rId2
// and sheetId 2. Content types, relationships and workbook have to agree on it, or the sheet
// cannot be found from the workbook.
P::Paket mappe(const std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>>& blaetter) {
    P::Paket p;
    QString typen, rels, sheets;
    for (std::size_t i = 0; i < blaetter.size(); ++i) {
        const int n = int(i) + 1;
        typen += s("<Override PartName=\"/xl/worksheets/sheet%1.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>")
                     .arg(n);
        rels += s("<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                  "Target=\"worksheets/sheet%1.xml\"/>")
                    .arg(n);
        // The sheet name is inserted as it is, without escape(), so it has to be valid inside an
        // XML attribute.
        sheets += s("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>").arg(blaetter[i].first).arg(n);
    }
    p.setzen(s("[Content_Types].xml"),
             b(s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                 "%1</Types>")
                   .arg(typen)));
    // The root relationship is the entry point: it leads to the workbook, whose own relationships
    // lead on to the sheets.
    p.setzen(s("_rels/.rels"),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"xl/workbook.xml\"/></Relationships>");
    p.setzen(s("xl/workbook.xml"),
             b(s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><bookViews><workbookView activeTab=\"0\"/>"
                 "</bookViews><sheets>%1</sheets></workbook>")
                   .arg(sheets)));
    p.setzen(s("xl/_rels/workbook.xml.rels"),
             b(s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                 "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">%1</Relationships>")
                   .arg(rels)));
    // The numbering has to match the first loop, where index 0 stands for sheet1.xml.
    for (std::size_t i = 0; i < blaetter.size(); ++i)
        p.setzen(s("xl/worksheets/sheet%1.xml").arg(i + 1), blattXml(blaetter[i].second));
    return p;
}

// A letter whose paragraphs are given as runs (a placeholder may be split over two of them).
P::Paket brief(const std::vector<QStringList>& absaetze, const std::optional<P::Paket>& tabelle = std::nullopt) {
    P::Paket p;
    p.setzen(s("[Content_Types].xml"),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Default Extension=\"xlsx\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\"/>"
             "<Override PartName=\"/word/document.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
    p.setzen(s("_rels/.rels"),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
             "Target=\"word/document.xml\"/></Relationships>");
    // Each inner list is one paragraph and each of its strings one run. Blanks at the edge of a
    // run are kept by xml:space, so a split placeholder joins up again without gaps.
    QString body;
    for (const QStringList& laeufe : absaetze) {
        body += s("<w:p>");
        for (const QString& l : laeufe)
            body += s("<w:r><w:t xml:space=\"preserve\">%1</w:t></w:r>").arg(escape(l));
        body += s("</w:p>");
    }
    p.setzen(s("word/document.xml"),
             b(s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
                 "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>%1</w:body></w:document>")
                   .arg(body)));
    // The workbook is stored as a finished package inside the letter's package. Nothing in
    // document.xml refers to it; the positions test reads it back under this same part name.
    if (tabelle)
        p.setzen(s("word/embeddings/Microsoft_Excel_Worksheet1.xlsx"), P::paketBytes(*tabelle));
    return p;
}

// A failed write is recorded as a test failure, yet the path is returned so that the call can
// stand inside another expression.
QString ablegen(const P::Paket& p, const QString& datei) {
    QString fehler;
    EXPECT_TRUE(P::paketSchreiben(p, datei, fehler)) << fehler.toStdString();
    return datei;
}

// On a read error the failure is recorded and an empty package returned, so callers still get an
// object but may find no parts in it.
P::Paket lesen(const QString& datei) {
    QString fehler;
    std::optional<P::Paket> p = P::paketLesen(datei, fehler);
    EXPECT_TRUE(p.has_value()) << fehler.toStdString();
    return p.value_or(P::Paket{});
}

// The letter's text as a reader sees it: the paragraphs' characters, one paragraph a line.
QString brieftext(const QString& datei) {
    const P::Paket p = lesen(datei);
    const QByteArray* doc = p.teil(s("word/document.xml"));
    QString xml = doc ? QString::fromUtf8(*doc) : QString();
    // Paragraph ends have to become line breaks before the tags are removed, as nothing would
    // separate the paragraphs afterwards. Removing the tags also joins the text of neighbouring
    // runs.
    xml.replace(s("</w:p>"), s("\n"));
    xml.remove(QRegularExpression(s("<[^>]*>")));
    // The ampersand is decoded last: "&amp;lt;" then yields the literal "&lt;" and not "<".
    // Trimming drops the line break after the last paragraph, so three paragraphs split into three
    // lines.
    return xml.replace(s("&lt;"), s("<")).replace(s("&gt;"), s(">")).replace(s("&amp;"), s("&")).trimmed();
}

// A workbook's sheet as the office suite reads it (semicolon CSV of the active sheet).
QStringList alsCsv(const QString& datei, const QString& ordner, int blatt = 1) {
    QString fehler;
    QDir(ordner).mkdir(s("csv"));
    const QString ziel = QDir(ordner).filePath(s("csv"));
    // Files left by an earlier call would also match the wildcard below and upset the check for
    // exactly one CSV.
    for (const QString& alt : QDir(ziel).entryList(QDir::Files))
        QFile::remove(QDir(ziel).filePath(alt));
    // A chosen sheet is written under the file's name followed by the sheet's.
    P::konvertieren(datei, s("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false,false,%1").arg(blatt), ziel, fehler);
    // The wildcard covers the sheet name that may follow the base name of the workbook.
    const QStringList csv = QDir(ziel).entryList({QFileInfo(datei).completeBaseName() + s("*.csv")}, QDir::Files);
    EXPECT_EQ(csv.size(), 1) << fehler.toStdString();
    QFile f(QDir(ziel).filePath(csv.value(0)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Completely empty lines are dropped, whereas an empty row that still has separators stays.
    // Line numbers therefore match sheet rows as long as the export spans several columns.
    return QString::fromUtf8(f.readAll()).remove(u'"').remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
}

// Rows and columns count from 1, so (2, 1) is A2. A missing sheet or an unreadable one comes back
// as text, which makes the comparison in the test fail with a readable reason.
QString zelle(const P::Paket& m, const QString& blatt, int zeile, int spalte) {
    const int i = P::blattNach(m, blatt);
    if (i < 0)
        return s("<kein Blatt>");
    QString fehler;
    // A workbook built by mappe() has inline texts and no shared strings part, so its absence is
    // normal and gives an empty list.
    const QByteArray* st = m.teil(s("xl/sharedStrings.xml"));
    const auto a = P::Arbeitsblatt::lesen(*m.teil(P::blaetter(m)[std::size_t(i)].pfad), st ? P::gemeinsameTexte(*st) : std::vector<QString>{},
                                          fehler);
    return a ? a->text(zeile, spalte) : fehler;
}

// ---- the tenant -------------------------------------------------------------------------

struct OfficeMandant {
    // The temporary folder is a member and exists before the body runs, so TMPDIR can point to it.
    // The variable applies to the whole process; two of these objects should not be alive at the
    // same time.
    explicit OfficeMandant(db::Engine engine) : scratch(engine), db(scratch.connect()) {
        schema::createTenantSchema(*db);
        db->setCatalog(&schema::Registry::instance());
        qputenv("TMPDIR", temp.path().toUtf8());  // the filled letters go here
    }
    // The destructor body runs before the members are destroyed, so TMPDIR is cleared before its
    // folder disappears.
    ~OfficeMandant() { qunsetenv("TMPDIR"); }
    // Opens a session of its own for the insert and returns the new key, which the tests use to
    // link the next rows.
    qint64 neu(const char* table, const QVariantMap& werte) {
        db::DataSession session(*db);
        return session.insertRow(s(table), werte);
    }
    // An order of a customer with a postal block and a VAT rate of 19 %.
    qint64 auftrag(const std::vector<std::pair<QString, double>>& positionen) {
        // The key goes into the member, not a local variable: liste() writes it to interne_adrid
        // and the filing check compares with it.
        adresse = neu("adresse", {{s("adr_cmatch"), s("KUNDE")}, {s("adr_ckdnr"), s("10001")}, {s("adr_cfax"), s("0711 2")}});
        neu("anschrift", {{s("ans_nadrid"), adresse}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Kunde GmbH\r\nHauptstr. 1")},
                          {s("ans_cbranrede"), s("Sehr geehrte Damen und Herren")}});
        const qint64 ust = neu("umsatzsteuer", {{s("ums_nsatz"), 19}});
        // The status 11 is also what the tests pass to office() for this order.
        const qint64 auf = neu("auftrag", {{s("auf_cfaufnr"), s("A-4711")}, {s("auf_nstatus"), 11}, {s("auf_nadrid"), adresse}, {s("auf_nust"), ust}});
        // Positions are numbered from 1 in the order given, each at the fixed price 10.5. A
        // quantity of 2 therefore makes a line total of 21.
        int nr = 0;
        for (const auto& [text, menge] : positionen)
            neu("auftragdetail", {{s("adt_naufid"), auf}, {s("adt_npos"), ++nr}, {s("adt_mpos"), text}, {s("adt_nmenge"), menge}, {s("adt_nvk"), 10.5}});
        return auf;
    }
    // The main list with the entry as its current row, and further columns.
    db::Cursor& liste(db::DataSession& session, qint64 id, const std::vector<std::pair<QString, QString>>& spalten = {}) {
        // Further columns are character fields of length 30, so test values have to fit. The
        // longest, the formatted remark in the workbook test, has 29 characters.
        std::vector<db::FieldMeta> felder{{s("interne_id"), db::FieldType::Integer}, {s("interne_adrid"), db::FieldType::Integer}};
        for (const auto& [name, wert] : spalten)
            felder.push_back({name, db::FieldType::Character, 30});
        db::Cursor& erg = session.createCursor(s("curerg"), felder);
        // A row has to be appended before values are set; it then is the current row that the
        // templates read.
        erg.append();
        erg.setValue(s("interne_id"), db::Value(id));
        erg.setValue(s("interne_adrid"), db::Value(adresse));
        for (const auto& [name, wert] : spalten)
            erg.setValue(name, db::Value(wert));
        return erg;
    }
    // The services are taken by value, so filling the gaps below does not alter the caller's
    // object. A service the test has set itself is left alone.
    OfficeErgebnis office(db::DataSession& session, const QString& vorlage, int nstatus, const OfficeQuellen& quellen,
                          OfficeDienste dienste = {}, bool lprint = false) {
        OfficeAufruf a;
        a.cfile = vorlage;
        a.nstatus = nstatus;
        a.lprint = lprint;
        if (!dienste.zeigen)
            dienste.zeigen = [this](const QString& datei) {
                // Returning true reports the file as shown without starting a program.
                gezeigt << datei;
                return true;
            };
        if (!dienste.briefAblage)
            dienste.briefAblage = [this](const QString&, qint64 adrid, qint64, qint64) { abgelegt.push_back(adrid); };
        return documents::office(session, a, quellen, dienste);
    }

    frame::ScriptedMessageService messages;
    QTemporaryDir temp, vorlagen;
    // The scratch database has to be declared before the connection: members are initialised in
    // this order, with db coming from scratch.connect(), and destroyed in reverse, so the
    // connection closes first.
    test::ScratchDatabase scratch;
    std::unique_ptr<db::Database> db;
    qint64 adresse = 0;
    // Both records grow over all calls on the same object; back() is the entry of the latest call.
    QStringList gezeigt;
    std::vector<qint64> abgelegt;
};

class OfficevorlageTest : public ::testing::TestWithParam<db::Engine> {};

// Placeholders compare without regard to case but as whole names, the main list before the
// document data, also where the word processor split a placeholder over two runs.
TEST_P(OfficevorlageTest, LetterPlaceholdersByNameInCursorOrder) {
    OfficeMandant m(GetParam());
    // The quantity does not matter here; the order supplies the number A-4711, the customer number
    // 10001 and the fax number.
    const qint64 auf = m.auftrag({{s("Blech"), 1}});
    // "nrx" begins with a known name but is none itself, so it must survive untouched. In the
    // second paragraph "<<adrnr>>" is cut after "adr" and continues in the next run.
    const QString vorlage = ablegen(brief({{s("Nr <<NR>> / <<nr>> / <<nrx>>")},
                                           {s("Kunde <<adr"), s("nr>> Fax <<FAX>>")},
                                           {s("<<briefanrede>>, <<cusername>> am <<date()>>")}}),
                                    m.vorlagen.filePath(s("Brief.docx")));
    struct Fall {
        const char* was;
        std::vector<std::pair<QString, QString>> spalten;
        QString nr;
    } faelle[] = {{"document number from curdaten", {}, s("A-4711")}, {"the main list's column wins", {{s("nr"), s("Liste-7")}}, s("Liste-7")}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A new session per case lets liste() create its cursor "curerg" afresh with other
        // columns.
        db::DataSession session(*m.db);
        db::Cursor& erg = m.liste(session, auf, f.spalten);
        const OfficeErgebnis e = m.office(session, vorlage, 11, {&erg});
        ASSERT_TRUE(e.ok) << m.messages.shownTexts().join(u'|').toStdString();
        const QStringList zeilen = brieftext(e.datei).split(u'\n');
        ASSERT_EQ(zeilen.size(), 3);
        // The one argument fills both places of %1, which stand for the upper-case and the
        // lower-case spelling.
        EXPECT_EQ(zeilen[0], s("Nr %1 / %1 / <<nrx>>").arg(f.nr));
        EXPECT_EQ(zeilen[1], s("Kunde 10001 Fax 0711 2"));
        EXPECT_TRUE(zeilen[2].startsWith(s("Sehr geehrte Damen und Herren, ")));
        // Only the start and the end of this line are compared, since the user name in between is
        // not fixed by the test.
        EXPECT_TRUE(zeilen[2].endsWith(QDate::currentDate().toString(s("dd.MM.yyyy"))));
        EXPECT_EQ(m.abgelegt.back(), m.adresse) << "the letter is filed under the customer";
        EXPECT_EQ(m.gezeigt.back(), e.datei);
    }
    // Each letter its own file: the first, perhaps still open, is not overwritten.
    ASSERT_EQ(m.gezeigt.size(), 2);
    EXPECT_NE(m.gezeigt[0], m.gezeigt[1]);
    // Read after the second call: the first file must still hold its own number and not "Liste-7".
    EXPECT_TRUE(brieftext(m.gezeigt[0]).startsWith(s("Nr A-4711")));
    EXPECT_TRUE(QFileInfo(vorlage).exists());
    EXPECT_TRUE(brieftext(vorlage).startsWith(s("Nr <<NR>>"))) << "the template stays unchanged";
}

// The positions go into the worksheet embedded in the letter: wrapped text, quantity, price and
// total; more lines than the table holds push the VAT and gross rows down instead of overwriting them.
TEST_P(OfficevorlageTest, PositionsTablePushesVatRowsDown) {
    OfficeMandant m(GetParam());
    // The long text forces a wrap: its first 32 characters fit, while "feuerverzinkt" would bring
    // the line to 46 and past the limit of 42.
    std::vector<std::pair<QString, double>> positionen{
        {s("Stahlträger nach Zeichnung 4711, feuerverzinkt und gestrahlt, geliefert frei Baustelle"), 2}};
    // Quantity equals position number, which makes the expected sum easy to follow; together with
    // the first one there are 14 positions.
    for (int i = 2; i <= 14; ++i)
        positionen.emplace_back(s("Teil %1").arg(i), i);
    const qint64 auf = m.auftrag(positionen);
    // The VAT row stands in row 14, leaving rows 2 to 13 for positions. That is 12 rows for 16
    // text lines, so the rows from there on have to move down by four.
    const P::Paket tabelle = mappe({{s("Tabelle1"),
                                     {{s("A1"), s("Text")}, {s("B1"), s("Menge")}, {s("A14"), s("MwSt.")}, {s("A20"), s("Vielen Dank")}}}});
    const QString vorlage = ablegen(brief({{s("Angebot <<nr>>")}}, tabelle), m.vorlagen.filePath(s("Angebot.docx")));
    db::DataSession session(*m.db);
    const OfficeErgebnis e = m.office(session, vorlage, 11, {&m.liste(session, auf)});
    ASSERT_TRUE(e.ok) << m.messages.shownTexts().join(u'|').toStdString();

    const P::Paket brief = lesen(e.datei);
    // The embedded workbook is written out as a file of its own because alsCsv() converts files,
    // not parts.
    const QString eingebettet = m.temp.filePath(s("positionen.xlsx"));
    {
        QFile f(eingebettet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*brief.teil(s("word/embeddings/Microsoft_Excel_Worksheet1.xlsx")));
    }
    const QStringList zeilen = alsCsv(eingebettet, m.temp.path());
    ASSERT_GE(zeilen.size(), 22) << zeilen.join(u'\n').toStdString();
    // Takes row and column from 1 as in the sheet. A column beyond the end of a line gives an
    // empty text instead of an invalid access.
    const auto feld = [&](int zeile, int spalte) { return zeilen[zeile - 1].split(u';').value(spalte - 1).remove(u'"'); };
    // The first position wraps into three lines of at most 42 characters; the next starts below them.
    EXPECT_EQ(feld(2, 1), s("Stahlträger nach Zeichnung 4711,"));
    EXPECT_LE(feld(3, 1).size(), 42);
    EXPECT_FALSE(feld(4, 1).isEmpty());
    // Quantity and total stand on the first of the three lines of a position, not on its last.
    EXPECT_EQ(feld(2, 2), s("2"));
    EXPECT_EQ(feld(2, 4), s("21"));
    EXPECT_EQ(feld(5, 1), s("Teil 2"));
    EXPECT_EQ(feld(17, 1), s("Teil 14"));
    // 16 lines from row 2 end in row 17; the VAT row follows, the gross row below it.
    const double netto = 21 + 10.5 * 104;  // quantities 2..14 sum to 104
    EXPECT_EQ(feld(18, 1), s("MwSt. 19 %"));
    EXPECT_DOUBLE_EQ(feld(18, 4).toDouble(), std::round(netto * 19) / 100);
    EXPECT_DOUBLE_EQ(feld(19, 4).toDouble(), netto + std::round(netto * 19) / 100);
    // Row 20 of the template plus the shift of four rows gives row 24.
    EXPECT_EQ(feld(24, 1), s("Vielen Dank")) << "a row below the table moves down with it";
}

// Spreadsheet cells are text-merge templates over the gathered variables.
TEST_P(OfficevorlageTest, WorkbookCellsMergedAndYearOfThePeriod) {
    OfficeMandant m(GetParam());
    const qint64 auf = m.auftrag({{s("Blech"), 1}});
    // February is entered before January so that the ascending order in the result cannot come
    // from the order of insertion.
    m.neu("umsaetze", {{s("ums_njahr"), 2025}, {s("ums_nmonat"), 2}, {s("ums_numsatz"), 1500}, {s("ums_cwerk"), s("Nord")}});
    m.neu("umsaetze", {{s("ums_njahr"), 2025}, {s("ums_nmonat"), 1}, {s("ums_numsatz"), 1000}, {s("ums_cwerk"), s("Nord")}});
    m.neu("umsaetze", {{s("ums_njahr"), 2024}, {s("ums_nmonat"), 12}, {s("ums_numsatz"), 999}, {s("ums_cwerk"), s("Nord")}});
    // The cells cover plain names, an unknown name, an expression joining two variables, a
    // formatted text and an expression that breaks off after the plus sign.
    const std::vector<std::pair<QString, QString>> zellen{
        {s("A1"), s("Jahr <<jahr>>")}, {s("A2"), s("<<cnr>> für <<ckunde>>")}, {s("A3"), s("<<gibtsnicht>>")}, {s("A4"), s("<<adrnr + \"-\" + nr>>")}, {s("A5"), s("<<bem>>")}, {s("A6"), s("Summe <<1 +>>")}};
    struct Fall {
        const char* was;
        const char* datei;
        QString jahr;
        int umsatzzeilen;  // -1: no sheet "umsaetze"
    } faelle[] = {{"today without a turnover period", "Auftrag.xlsx", s("Jahr %1").arg(QDate::currentDate().year()), -1},
                  {"the period's end of a turnover template", "Umsatzstatistik.xlsx", s("Jahr 2025"), 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The two cases differ in the file name alone; the cell contents are the same.
        const QString vorlage = ablegen(mappe({{s("Blatt1"), zellen}}), m.vorlagen.filePath(s(f.datei)));
        OfficeDienste d;
        // The period is offered in both cases. The first template must still show the current year
        // and get no turnover sheet, so the template decides whether the period counts.
        d.umsatzzeitraum = [](QDate& von, QDate& bis) {
            von = QDate(2025, 1, 1);
            bis = QDate(2025, 3, 31);
            return true;
        };
        db::DataSession session(*m.db);
        // The list's number L-1 differs from the document's A-4711, which shows below that "nr"
        // reads the list while "cnr" reads the document.
        const OfficeErgebnis e = m.office(session, vorlage, 11, {&m.liste(session, auf, {{s("nr"), s("L-1")}, {s("bem"), s("{\\rtf1\\ansi {\\b Fett} normal}")}})}, d);
        ASSERT_TRUE(e.ok) << m.messages.shownTexts().join(u'|').toStdString();
        const P::Paket ergebnis = lesen(e.datei);
        EXPECT_EQ(zelle(ergebnis, s("Blatt1"), 1, 1), f.jahr);
        EXPECT_EQ(zelle(ergebnis, s("Blatt1"), 2, 1), s("A-4711 für KUNDE"));
        EXPECT_EQ(zelle(ergebnis, s("Blatt1"), 3, 1), s("Feld nicht vorhanden"));
        EXPECT_EQ(zelle(ergebnis, s("Blatt1"), 6, 1), s("Feld nicht vorhanden")) << "an expression that does not compile";
        EXPECT_EQ(zelle(ergebnis, s("Blatt1"), 4, 1), s("10001-L-1")) << "an expression over the list and the address";
        // A formatted text keeps its formatting in the cell.
        EXPECT_EQ(zelle(ergebnis, s("Blatt1"), 5, 1), s("Fett normal"));
        // zelle() returns plain text without formatting, so the bold run has to be looked for in
        // the sheet's XML.
        const QString blatt = QString::fromUtf8(*ergebnis.teil(P::blaetter(ergebnis)[0].pfad));
        EXPECT_TRUE(blatt.contains(QRegularExpression(s("<rPr><b/></rPr><t[^>]*>Fett</t>")))) << blatt.toStdString();
        const int umsatz = P::blattNach(ergebnis, s("umsaetze"));
        // A template without turnover ends here; the checks below need the extra sheet.
        if (f.umsatzzeilen < 0) {
            EXPECT_LT(umsatz, 0);
            continue;
        }
        ASSERT_GE(umsatz, 0);
        // The turnover rows are data for the workbook and must not appear as a visible sheet.
        EXPECT_TRUE(P::blaetter(ergebnis)[std::size_t(umsatz)].versteckt);
        EXPECT_EQ(zelle(ergebnis, s("umsaetze"), 1, 1), s("1")) << "January first, December 2024 outside the period";
        // Column 4 holds the turnover of the month given in column 1.
        EXPECT_EQ(zelle(ergebnis, s("umsaetze"), 1, 4), s("1000"));
        EXPECT_EQ(zelle(ergebnis, s("umsaetze"), 2, 1), s("2"));
        // An empty third row proves that just the two months of the period were written.
        EXPECT_EQ(zelle(ergebnis, s("umsaetze"), 3, 1), QString());
        // The office suite opens the workbook and recalculates it.
        EXPECT_EQ(alsCsv(e.datei, m.temp.path()).value(0), s("Jahr 2025"));
    }
}

// A position template gives one sheet per row of the detail cursor, the template sheet hidden.
TEST_P(OfficevorlageTest, PositionTemplateOneSheetPerRow) {
    OfficeMandant m(GetParam());
    const qint64 auf = m.auftrag({{s("Blech"), 1}});
    const QString vorlage =
        ablegen(mappe({{s("Tabelle1"), {{s("A1"), s("Position")}, {s("B1"), s("<<position>>")}, {s("A2"), s("<<bez>> zu <<cnr>>")}}}}),
                m.vorlagen.filePath(s("Pos.xlsx")));
    db::DataSession session(*m.db);
    // The columns of the detail cursor supply the placeholders "position" and "bez", while "cnr"
    // still comes from the order.
    db::Cursor& adt = session.createCursor(s("curadt"), {{s("position"), db::FieldType::Character, 5}, {s("bez"), db::FieldType::Character, 20}});
    for (const char* nr : {"1", "2", "3"}) {
        adt.append();
        adt.setValue(s("position"), db::Value(s(nr)));
        adt.setValue(s("bez"), db::Value(s("Teil ") + s(nr)));
    }
    // The detail cursor is the third source; the second is left out with a null pointer.
    const OfficeErgebnis e = m.office(session, vorlage, 11, {&m.liste(session, auf), nullptr, &adt});
    ASSERT_TRUE(e.ok) << m.messages.shownTexts().join(u'|').toStdString();
    const P::Paket ergebnis = lesen(e.datei);
    QStringList namen, versteckt;
    for (const P::Blattangabe& bl : P::blaetter(ergebnis)) {
        namen << bl.name;
        if (bl.versteckt)
            versteckt << bl.name;
    }
    // The template sheet is renamed from "Tabelle1" and stays in front. The third position is
    // therefore the fourth sheet, which is the number given to the CSV export at the end.
    EXPECT_EQ(namen, (QStringList{s("Vorlage"), s("Position1"), s("Position2"), s("Position3")}));
    EXPECT_EQ(versteckt, QStringList{s("Vorlage")});
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(zelle(ergebnis, s("Position%1").arg(i), 1, 2), QString::number(i));
        EXPECT_EQ(zelle(ergebnis, s("Position%1").arg(i), 2, 1), s("Teil %1 zu A-4711").arg(i));
    }
    // The kept template sheet must still hold its placeholders, as merging applies to the copies.
    EXPECT_EQ(zelle(ergebnis, s("Vorlage"), 2, 1), s("<<bez>> zu <<cnr>>"));
    // The office suite reads the last position sheet as written.
    EXPECT_EQ(alsCsv(e.datei, m.temp.path(), 4).value(1).section(u';', 0, 0), s("Teil 3 zu A-4711"));
}

// Printing at once runs the office suite headless; no office process outlives the call.
TEST_P(OfficevorlageTest, PrintAtOnceLeavesNoOfficeProcess) {
    // Printing needs an installed office suite; without one the test is skipped rather than
    // failed.
    if (P::officeProgramm().isEmpty())
        GTEST_SKIP() << "no office suite";
    OfficeMandant m(GetParam());
    const qint64 auf = m.auftrag({{s("Blech"), 1}});
    const QString vorlage = ablegen(brief({{s("Auftrag <<nr>>")}}), m.vorlagen.filePath(s("Druck.docx")));
    db::DataSession session(*m.db);
    // The empty services are replaced by the recording ones, so a file handed to the user would
    // turn up in gezeigt.
    const OfficeErgebnis e = m.office(session, vorlage, 11, {&m.liste(session, auf)}, {}, true);
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(m.gezeigt.isEmpty()) << "printed, not handed to the user";
    EXPECT_EQ(brieftext(e.datei), s("Auftrag A-4711"));
    // The suite ran with its profile below this test's temporary folder.
    QStringList laufend;
    // Entries of /proc that are not process numbers convert to 0 and are passed over.
    for (const QString& pid : QDir(s("/proc")).entryList(QDir::Dirs)) {
        QFile cmd(s("/proc/%1/cmdline").arg(pid));
        // The folder name is unique to this test, so another office instance running on the
        // machine is not counted.
        if (pid.toInt() > 0 && cmd.open(QIODevice::ReadOnly) && cmd.readAll().contains(m.temp.path().toUtf8()))
            laufend << pid;
    }
    EXPECT_TRUE(laufend.isEmpty()) << laufend.join(u' ').toStdString();
}

// Bad templates are told in German and nothing is written.
TEST_P(OfficevorlageTest, BadTemplatesToldAndNothingWritten) {
    OfficeMandant m(GetParam());
    const qint64 auf = m.auftrag({{s("Blech"), 1}});
    const QString kaputt = m.vorlagen.filePath(s("Kaputt.docx"));
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes start like a ZIP archive, but no package follows, so a check of the signature
        // alone would not be enough to reject the file.
        f.write("PK\x03\x04 kein Paket");
    }
    const QString kaputteMappe = m.vorlagen.filePath(s("Kaputt.xlsx"));
    QFile::copy(kaputt, kaputteMappe);
    // The reverse case: an intact package whose name promises a letter but whose contents are a
    // workbook.
    const QString keinText = ablegen(mappe({{s("Blatt1"), {}}}), m.vorlagen.filePath(s("Tabelle.docx")));
    // This path is never created. The message for it names the full path, while the other messages
    // give the file name alone.
    const QString fehlt = m.vorlagen.filePath(s("Fehlt.docx"));
    struct Fall {
        const char* was;
        QString vorlage;
        QString meldung;  // empty: none
    } faelle[] = {
        {"empty template", QString(), QString()},
        {"missing template", fehlt, s("Datei '%1' nicht gefunden").arg(fehlt)},
        {"damaged package", kaputt, s("Die Datei „Kaputt.docx“ ist beschädigt oder kein Office-Dokument.")},
        {"damaged workbook", kaputteMappe, s("Die Datei „Kaputt.xlsx“ ist beschädigt oder kein Office-Dokument.")},
        {"no word-processor document", keinText, s("Die Vorlage „Tabelle.docx“ ist kein Textdokument.")},
        {"unknown kind of template", ablegen(brief({{s("x")}}), m.vorlagen.filePath(s("Brief.pdf"))),
         s("Die Vorlage „Brief.pdf“ ist weder ein Text- noch ein Tabellendokument.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Messages pile up over the cases, so the count before the call shows whether this case
        // added one.
        const std::size_t vorher = m.messages.shown().size();
        db::DataSession session(*m.db);
        EXPECT_FALSE(m.office(session, f.vorlage, 11, {&m.liste(session, auf)}).ok);
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(m.messages.shown().size(), vorher);
        } else {
            // Stops here if no message came, because back() below needs a new entry to look at.
            ASSERT_GT(m.messages.shown().size(), vorher);
            EXPECT_EQ(m.messages.shown().back().text, f.meldung);
        }
    }
    EXPECT_TRUE(m.gezeigt.isEmpty());
    // Templates lie in the other folder, so any file found here would be a filled copy.
    EXPECT_TRUE(QDir(m.temp.path()).entryList(QDir::Files).isEmpty()) << "no filled copy was written";
}

// The firm whose main list holds sales positions: the letter also reads the first position's
// article remark, the document's production date, the set-time sums over every position's
// calculation article and the components of the first one's.
TEST_P(OfficevorlageTest, PositionListOfTheFirmVariant) {
    OfficeMandant m(GetParam());
    // The changed firm login belongs to this scoped context and does not reach other tests.
    frame::ScopedAppContext kontext;
    kontext.context().run.cfirmalogin = s("MORVIK2");
    const qint64 auf = m.neu("auftrag", {{s("auf_cfaufnr"), s("A-9")}, {s("auf_dfert"), QDate(2026, 5, 4)}});
    const qint64 stamm = m.neu("artikel", {{s("art_ckbez"), s("Stamm")}, {s("art_mbem"), s("verzinkt")}});
    const qint64 kalk1 = m.neu("artikel", {{s("art_ckbez"), s("Kalk 1")}});
    const qint64 kalk2 = m.neu("artikel", {{s("art_ckbez"), s("Kalk 2")}});
    const qint64 rohr = m.neu("artikel", {{s("art_ckbez"), s("Rohr")}});
    const qint64 blech = m.neu("artikel", {{s("art_ckbez"), s("Blech")}});
    // Only the first calculation article has components; the expected list "Rohr", "Blech" must
    // come from it.
    m.neu("stueckliste", {{s("stu_nartid"), kalk1}, {s("stu_nuartid"), rohr}});
    m.neu("stueckliste", {{s("stu_nartid"), kalk1}, {s("stu_nuartid"), blech}});
    // The first sum multiplies time by quantity: 2 * 3 + 5 * 1 = 11. The second adds sol_ntr
    // without the quantity: 1 + 4 = 5.
    m.neu("sollzeit", {{s("sol_nartid"), kalk1}, {s("sol_nte"), 2}, {s("sol_nmenge"), 3}, {s("sol_ntr"), 1}});
    m.neu("sollzeit", {{s("sol_nartid"), kalk2}, {s("sol_nte"), 5}, {s("sol_nmenge"), 1}, {s("sol_ntr"), 4}});
    // The first position has two articles: components and times hang on adt_nartid, the remark
    // "verzinkt" on adt_nartid2. The second position has no adt_nartid2 and so no remark to offer.
    const qint64 pos1 = m.neu("auftragdetail", {{s("adt_naufid"), auf}, {s("adt_nartid"), kalk1}, {s("adt_nartid2"), stamm}});
    const qint64 pos2 = m.neu("auftragdetail", {{s("adt_naufid"), auf}, {s("adt_nartid"), kalk2}});
    const QString vorlage = ablegen(brief({{s("<<bemerkung>>|<<posfertigung>>|<<gesamtte>>|<<gesamttr>>|<<mstuliste>>")}}),
                                    m.vorlagen.filePath(s("Fertigung.docx")));
    db::DataSession session(*m.db);
    // Here interne_id holds keys of positions rather than of the order, so the order number and
    // date have to be found through the position.
    db::Cursor& erg = session.createCursor(s("curerg"), {{s("interne_id"), db::FieldType::Integer}});
    for (const qint64 p : {pos1, pos2}) {
        erg.append();
        erg.setValue(s("interne_id"), db::Value(p));
    }
    // Leaves the second position current. The remark and the components must still come from the
    // first row, so the result cannot depend on where the cursor stands.
    erg.last();
    const OfficeErgebnis e = m.office(session, vorlage, 9999, {&erg});
    ASSERT_TRUE(e.ok) << m.messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(brieftext(e.datei), s("verzinkt|04.05.2026|11|5|Rohr\n\rBlech"));
}

// Runs each parameterised test once for every engine that test::engines() returns, with the engine
// in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, OfficevorlageTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::office::documents
