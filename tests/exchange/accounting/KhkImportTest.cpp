// The imports of the accounting package's article and address exports. The fixtures in khk/
// were written as CSV (cp1252, ";") and saved by LibreOffice as XLS and XLSX; each kind must
// give the same result.
#include "exchange/accounting/KhkAdressImport.h"
#include "exchange/accounting/KhkArtikelImport.h"
#include "exchange/accounting/KhkTabelle.h"
#include "tests/exchange/accounting/KaputteDateien.h"
#include "tests/exchange/accounting/KhkTenant.h"

#include <QFile>

namespace mivo {
namespace {

namespace A = exchange::accounting;
using test::KhkTenant;

// The source root is joined in as a string literal at compile time, so the fixtures are found from
// any working directory.
QString fixture(const QString& name) { return QStringLiteral(MIVO_SOURCE_ROOT "/tests/exchange/accounting/khk/") + name; }
// File endings, appended to "artikel." and "adressen." to pick the same content in another format.
const QStringList kArten{QStringLiteral("csv"), QStringLiteral("xls"), QStringLiteral("xlsx")};

class KhkImport : public KhkTenant {
public:
    // Each import gets a session of its own that ends with the call, so the checks afterwards read
    // what the import left behind.
    A::KhkImportErgebnis artikel(const QString& datei) {
        auto ses = session();
        return A::khkArtikelImportDatei(*ses, datei);
    }
    // Files the addresses in the folder ordner. "ADR" is the key under which a number range is
    // looked up; the test for rows without number stores a range with that key.
    A::KhkImportErgebnis adressen(const QString& datei) {
        auto ses = session();
        return A::khkKundenImport(*ses, datei, {ordner, 1, s("ADR")});
    }
    // Ordered by id, hence by creation: an article that existed before the import comes first,
    // whatever its place in the file.
    QStringList artikelZeilen() {
        return rows(s("SELECT \"art_nnr\", \"art_ckbez\", \"art_cname\", \"art_erlkto\", \"art_nek\", \"art_nvk\", \"art_ngew\", \"art_nfert\", "
                      "\"art_neinid\", \"art_neinid2\" FROM \"artikel\" ORDER BY \"art_nid\""));
    }
    // The self join turns the id of the firm into its short name, so that expectations need no
    // ids. Left joins and COALESCE keep addresses without a firm or payment terms in the result,
    // with an empty field.
    QStringList adressZeilen() {
        return rows(s("SELECT a.\"adr_ckdnr\", a.\"adr_cmatch\", a.\"adr_cvname\", COALESCE(m.\"adr_cmatch\", ''), a.\"adr_numsart\", "
                      "a.\"adr_cdeb\", a.\"adr_ckred\", COALESCE(s.\"sko_cbez\", '') FROM \"adresse\" a "
                      "LEFT JOIN \"adresse\" m ON m.\"adr_nid\" = a.\"adr_nadrid\" AND a.\"adr_nadrid\" <> 0 "
                      "LEFT JOIN \"skonto\" s ON s.\"sko_nid\" = a.\"adr_nskoid1\" ORDER BY a.\"adr_nid\""));
    }
    // Any value but 0 will do: with 0 the import files no address in a folder.
    qint64 ordner = 5;
};

// Titles in any case and with blanks; the second row of a number updates the first; a row
// without number is left out and named; a missing price column keeps the price.
TEST_P(KhkImport, ArticlesAlikeFromEveryFileKind) {
    for (const QString& art : kArten) {
        SCOPED_TRACE(art.toStdString());
        // Every file kind starts from the same state; otherwise the second kind would only update
        // what the first one created.
        db->exec(s("DELETE FROM \"artikel\""));
        // This article is also in the file. Its price of 99.5 has to survive, while art_nfert goes
        // from 0 to 1, which shows that the row was really updated.
        const qint64 alt = insert(s("artikel"), s("art_nid"), {{s("art_nnr"), s("4712")}, {s("art_nvk"), s("99.5")}, {s("art_nfert"), 0}});
        const A::KhkImportErgebnis r = artikel(fixture(s("artikel.") + art));
        ASSERT_TRUE(r.ok) << r.meldung.toStdString();
        // Three rows lead to two articles, as one number occurs twice. The row without number is
        // not counted here but named in uebersprungen, with its row number in the file.
        EXPECT_EQ(r.zeilen, 3);
        EXPECT_EQ(r.uebersprungen, QStringList{s("Zeile 4: keine Artikelnummer, nicht importiert")});
        // Line breaks inside the article text are stored as a single \r; two in a row are an empty
        // line in between. The new article 4711 has 0 as sales price, since no column supplies
        // one.
        EXPECT_EQ(artikelZeilen(), (QStringList{s("4712|Rund 4712|Rundstahl\rblank|8400|3.25|99.5|1|1|4|4"),
                                                s("4711|Flach2 4711|Flachstahl S235\r\r20 x 5|8400|13|0|0.785|1|4|4")}));
        // The smallest id is still the old one, so 4712 was updated in place and not deleted and
        // created again.
        EXPECT_EQ(scalar(s("SELECT MIN(\"art_nid\") FROM \"artikel\"")).toLongLong(), alt);
    }
}

TEST_P(KhkImport, BadArticleFilesWriteNothing) {
    QDir().mkpath(folder.filePath(s("bad")));
    // The file is closed when f goes out of scope, so its content is on disk before the import
    // opens it by the returned name.
    const auto datei = [&](const QString& name, const QByteArray& inhalt) {
        QFile f(folder.filePath(s("bad/") + name));
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return f.fileName();
    };
    // Takes the first bytes of a real workbook. The file still begins like a proper one, but the
    // parts behind the cut are gone; an XLSX, being a ZIP archive, has lost its directory at the
    // end.
    const auto stueck = [](const QString& name, int bytes) {
        QFile f(fixture(name));
        f.open(QIODevice::ReadOnly);
        return f.read(bytes);
    };
    // The first three cases each leave out one required title, so each title has its own message.
    // In the fourth a quote stays open. The last has valid CSV content, but the ending decides and
    // .txt is refused. For the cut workbooks the expected text is empty, as the wording comes from
    // reading the format.
    const struct {
        QString datei;
        QString meldung;  // whole, or its beginning
    } faelle[] = {
        {datei(s("a.csv"), "Matchcode;Bezeichnung1\r\n\"x\";y\r\n"), s("Artikel-nr. nicht gefunden")},
        {datei(s("b.csv"), "Artikel;Matchcode\r\n1;x\r\n"), s("Artikel-Bezeichnung nicht gefunden")},
        {datei(s("c.csv"), "Artikel;Bezeichnung1\r\n1;x\r\n"), s("Artikel-Kurzbezeichnung nicht gefunden")},
        {datei(s("d.csv"), "Artikel;Matchcode;Bezeichnung1\r\n1;\"offen;x\r\n"), s("Die Datei \"d.csv\" kann nicht gelesen werden")},
        {datei(s("e.xlsx"), stueck(s("artikel.xlsx"), 900)), s("")},
        {datei(s("f.xls"), stueck(s("artikel.xls"), 700)), s("")},
        {datei(s("g.txt"), "Artikel;Matchcode;Bezeichnung1\r\n"), s("Die Datei \"g.txt\" ist keine CSV-, XLS- oder XLSX-Datei.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        const A::KhkImportErgebnis r = artikel(f.datei);
        EXPECT_FALSE(r.ok);
        // Needed for the cases with an empty expected text: every string starts with the empty
        // one, so the next check would pass without any message.
        EXPECT_FALSE(r.meldung.isEmpty());
        EXPECT_TRUE(r.meldung.startsWith(f.meldung)) << r.meldung.toStdString();
        EXPECT_EQ(count(s("artikel")), 0);
    }
}

// The CSV export damaged: cut off inside a quoted text, a closing quote changed, far too large,
// saved as UTF-16, nothing but NUL bytes. Told, nothing written, a block and a line of memory.
TEST_P(KhkImport, DamagedArticleFilesWriteNothing) {
    // The intact export as bytes; each damaged file below except the one of NUL bytes is made from
    // it.
    const QByteArray gut = test::dateiInhalt(fixture(s("artikel.csv")));
    const QDir o(folder.path());
    // Shared by two cases: in UTF-16 each ASCII character has a zero byte, so the first line
    // already contains one, just as in the file of NUL bytes.
    const QString nullbyte = s("Zeile 1 enthält ein Nullbyte: Die Datei ist kein Text in der Windows-Codepage oder in UTF-8 "
                               "(sondern etwa UTF-16 oder eine Binärdatei).");
    // All files are written while this table is built, before the first import runs. The cut falls
    // at "S235", inside the quoted text of row 5. In the second case, offset 9 is the quote right
    // after the nine letters of "Rundstahl"; without it the text that began in row 3 does not end
    // properly. The message names the row in which the quote opened, not the end of the file.
    const struct {
        const char* was;
        QString datei;
        QString meldung;
    } faelle[] = {
        {"abgeschnitten", test::dateiSchreiben(o, s("kurz.csv"), test::abgeschnitten(gut, "S235")),
         s("Die Datei \"kurz.csv\" kann nicht gelesen werden: In Zeile 5 ist ein Anführungszeichen nicht geschlossen.")},
        {"Byte verändert", test::dateiSchreiben(o, s("gekippt.csv"), test::gekippt(gut, "Rundstahl\"", 9, 0x01)),
         s("Die Datei \"gekippt.csv\" kann nicht gelesen werden: In Zeile 3 ist ein Anführungszeichen nicht geschlossen.")},
        {"zu groß", test::riesigSchreiben(o, s("gross.csv"), gut), s("Die Datei \"gross.csv\" ist größer als 64 MB und wird nicht eingelesen.")},
        {"UTF-16", test::dateiSchreiben(o, s("utf16.csv"), test::alsUtf16(gut)), s("Die Datei \"utf16.csv\" kann nicht gelesen werden: ") + nullbyte},
        {"Nullbytes", test::dateiSchreiben(o, s("null.csv"), QByteArray(1024 * 1024, '\0')),
         s("Die Datei \"null.csv\" kann nicht gelesen werden: ") + nullbyte},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        A::KhkImportErgebnis r;
        // The import runs inside the measurement and hands its result out through the captured r.
        const qint64 speicher = test::zusatzspeicher([&] { r = artikel(f.datei); });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung, f.meldung);
        EXPECT_EQ(count(s("artikel")), 0);
        EXPECT_LT(speicher, test::kLeserSpeicher);
        // Removes the file as soon as its case is done, above all the one beyond 64 MB.
        QFile::remove(f.datei);
    }
}

// Firm grouping, kept numbers, the number key's order, payment terms reused, VAT kinds; a
// second import of the same file finds every address again.
TEST_P(KhkImport, AddressesAlikeFromEveryFileKindAndAgain) {
    for (const QString& art : kArten) {
        SCOPED_TRACE(art.toStdString());
        // Empties all tables the import fills, so the counts below hold for this file kind alone.
        for (const char* t : {"adresse", "katzuordnung", "kommunikation", "anschrift", "bankvbg", "skonto"})
            db->exec(s("DELETE FROM \"%1\"").arg(s(t)));
        // The second pass runs on the result of the first, without clearing. The same rows and
        // counts must come out, so nothing may be added twice.
        for (int lauf = 0; lauf < 2; ++lauf) {
            const A::KhkImportErgebnis r = adressen(fixture(s("adressen.") + art));
            ASSERT_TRUE(r.ok) << r.meldung.toStdString();
            EXPECT_EQ(r.zeilen, 5);
            // The fourth field is the firm: MUELLER belongs to STAHL, the others stand alone.
            // BLECH has its number in the customer account field, MEIER and SCHULZ in the supplier
            // account field. MEIER has no payment terms and still appears, thanks to the left
            // join.
            EXPECT_EQ(adressZeilen(), (QStringList{s("10001|STAHL|Stahl GmbH||5|||30 Tage netto, 2 % 10 Tage"),
                                                   s("10002|MUELLER|Müller|STAHL|1|||30 Tage netto, 2 % 10 Tage"),
                                                   s("20001|BLECH|Blech AG||3|20001||14 Tage netto"),
                                                   s("70001|MEIER|Meier||1||70001|"),
                                                   s("70002|SCHULZ|Schulz||1||70002|30 Tage netto, 2 % 10 Tage")}))
                << "lauf " << lauf;
            EXPECT_EQ(count(s("katzuordnung")), 5) << "filed once";
            // Four addresses have payment terms, but three of them the same ones, so two records
            // are enough.
            EXPECT_EQ(count(s("skonto")), 2);
            EXPECT_EQ(count(s("bankvbg")), 5) << "bank 1 also without bank data";
            EXPECT_EQ(count(s("anschrift")), 5);
            EXPECT_EQ(count(s("kommunikation")), 3);
        }
        // Every address has a bank record, but a single one holds data; the filter on the name
        // picks it out.
        EXPECT_EQ(rows(s("SELECT \"ban_cbank\", \"ban_nblz\", \"ban_ckonto\" FROM \"bankvbg\" WHERE \"ban_cbank\" <> ''")),
                  QStringList{s("Sparkasse|70050000|123456")});
        EXPECT_EQ(rows(s("SELECT \"kom_nart\", \"kom_cwert\", \"kom_nstan\" FROM \"kommunikation\" ORDER BY \"kom_nid\"")),
                  (QStringList{s("1|089 12345|1"), s("5|info@stahl.de|0"), s("1|089 12346|1")}));
        EXPECT_TRUE(rows(s("SELECT \"ans_mans\" FROM \"anschrift\" ORDER BY \"ans_nid\"")).value(0).contains(s("80331 München")));
    }
}

// An address without number whose short name the row names gets the number only; a DBF file
// goes to the DBF import, which is not there.
TEST_P(KhkImport, NumberOnlyForAnAddressWithoutOneAndNoDbfImport) {
    // The stored address has the short name of a row in the file but no number. Its city differs
    // from the file's on purpose: if it still reads Potsdam afterwards, the import has set the
    // number and left the rest alone.
    const qint64 id = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("BLECH")}, {s("adr_cort"), s("Potsdam")}});
    ASSERT_TRUE(adressen(fixture(s("adressen.csv"))).ok);
    EXPECT_EQ(rows(s("SELECT \"adr_ckdnr\", \"adr_cort\" FROM \"adresse\" WHERE \"adr_nid\" = ?"), {id}), QStringList{s("20001|Potsdam")});
    // The file has five rows, so a sixth address would mean that BLECH was created anew instead of
    // recognised.
    EXPECT_EQ(count(s("adresse")), 5);
    // No such file is created in this test; the answer depends on the ending.
    const A::KhkImportErgebnis dbf = adressen(folder.filePath(s("kunden.dbf")));
    EXPECT_FALSE(dbf.ok);
    EXPECT_EQ(dbf.meldung, s("DBF-Import nicht verfügbar"));
}

// Rows without any number: a main address draws the next number of the folder's range, a
// contact of the firm none; a contact's postal block carries its firm.
TEST_P(KhkImport, RowsWithoutNumberDrawFromTheRangeAndContactsNone) {
    test::createSchemaTables(*db, {s("ntabelle")});
    // The range starts at 1 and its mask pads to four digits, so the first numbers drawn are
    // K-0001 and K-0002. The key must equal the one that adressen() passes.
    db->exec(s("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", \"num_nvon\", \"num_nbis\", \"num_ntyp\") "
               "VALUES (1, 'ADR', 'K-####', 1, 9999, 1)"));
    // The second row names the same firm as the first but a person in the name fields, which makes
    // it a contact of STAHL. The third has no firm and becomes a main address of its own.
    const QString datei = test::dateiSchreiben(QDir(folder.path()), s("ohne.csv"),
                                               "Firma;Name1;Name2;Kurzbezeichnung;Strasse;PLZ;Ort\r\n"
                                               "\"Stahl GmbH\";\"Stahl GmbH\";;STAHL;\"Ring 1\";10115;Berlin\r\n"
                                               "\"Stahl GmbH\";\"Hans\";\"Müller\";MUELLER;\"Ring 1\";10115;Berlin\r\n"
                                               ";\"Eva\";\"Meier\";MEIER;\"Weg 2\";50667;Köln\r\n");
    const A::KhkImportErgebnis r = adressen(datei);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.zeilen, 3);
    // MEIER gets K-0002 and not K-0003: the contact between the two has used up no number.
    EXPECT_EQ(rows(s("SELECT a.\"adr_ckdnr\", a.\"adr_cmatch\", COALESCE(m.\"adr_cmatch\", '') FROM \"adresse\" a LEFT JOIN \"adresse\" m "
                     "ON m.\"adr_nid\" = a.\"adr_nadrid\" AND a.\"adr_nadrid\" <> 0 ORDER BY a.\"adr_nid\"")),
              (QStringList{s("K-0001|STAHL|"), s("|MUELLER|STAHL"), s("K-0002|MEIER|")}));
    // Sorted by address, so index 1 is the contact and index 2 the third row, whatever the order
    // in which the blocks were written.
    const QStringList bloecke = rows(s("SELECT \"ans_mans\" FROM \"anschrift\" ORDER BY \"ans_nadrid\""));
    ASSERT_EQ(bloecke.size(), 3);
    EXPECT_TRUE(bloecke[1].contains(s("Stahl GmbH")) && bloecke[1].contains(s("Müller"))) << bloecke[1].toStdString();
    EXPECT_TRUE(bloecke[2].contains(s("50667 Köln"))) << bloecke[2].toStdString();
}

// A stored address keeps and lists its mobile number, which no column carries; an import
// without a folder files nothing.
TEST_P(KhkImport, AStoredAddressKeepsItsMobileNumberAndNoFolderFilesNothing) {
    // The mobile number stands in the address itself, with no entry in kommunikation yet. The
    // import has to create that entry along with the one for the telephone number from the file.
    const qint64 id = insert(s("adresse"), s("adr_nid"), {{s("adr_ckdnr"), s("10001")}, {s("adr_cmatch"), s("STAHL")}, {s("adr_ctel3"), s("0170 1")}});
    const QString datei = test::dateiSchreiben(QDir(folder.path()), s("mobil.csv"),
                                               "Kundennummer;Firma;Name1;Kurzbezeichnung;Ort;Tel1\r\n"
                                               "10001;\"Stahl GmbH\";\"Stahl GmbH\";STAHL;Berlin;030 1\r\n");
    auto ses = session();
    // Called directly and not through adressen(), because the folder must be 0 here.
    const A::KhkImportErgebnis r = A::khkKundenImport(*ses, datei, {0, 1, s("ADR")});
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(count(s("adresse")), 1);
    // Type 1 is the number from the column Tel1, type 4 the stored mobile number; both hang on the
    // address that existed before.
    EXPECT_EQ(rows(s("SELECT \"kom_nadrid\", \"kom_nart\", \"kom_cwert\" FROM \"kommunikation\" ORDER BY \"kom_nart\"")),
              (QStringList{s("%1|1|030 1").arg(id), s("%1|4|0170 1").arg(id)}));
    EXPECT_EQ(count(s("katzuordnung")), 0);
    // The postal block is written even though the address is filed in no folder.
    EXPECT_TRUE(rows(s("SELECT \"ans_mans\" FROM \"anschrift\"")).value(0).contains(s("Berlin")));
}

// The import's new rows reach the engine many at a time: a later row of the same number still
// finds and updates the address with its numbers and postal block, and a break-off or a row the
// engine refuses only when the rows are sent leaves nothing written.
TEST_P(KhkImport, AddressRowsSentTogetherAndAllOrNothing) {
    // Customer 10001 comes in the first and the last row with another city and telephone number.
    // The second occurrence has to find an address that the same import has only just created.
    QFile f(folder.filePath(s("zweimal.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Kundennummer;Firma;Name1;Kurzbezeichnung;Ort;Tel1;Zahlungskond_1_TageNetto\r\n"
            "10001;\"Stahl GmbH\";\"Stahl GmbH\";STAHL;Berlin;030 1;30\r\n"
            "10002;\"Blech AG\";\"Blech AG\";BLECH;Hamburg;040 1;14\r\n"
            "10001;\"Stahl GmbH\";\"Stahl GmbH\";STAHL;Potsdam;0331 2;30\r\n");
    // Flushes the content to disk, since the imports below open the file by name.
    f.close();
    // Checks all six tables the import writes to, not just the addresses.
    const auto leer = [&] {
        for (const char* t : {"adresse", "katzuordnung", "kommunikation", "anschrift", "bankvbg", "skonto"})
            EXPECT_EQ(count(s(t)), 0) << t;
    };
    {
        auto ses = session();
        int gesehen = 0;
        // The progress callback decides whether to go on: it returns true for calls one and two
        // and false for the third, so the import is stopped after it has begun.
        const A::KhkImportErgebnis r = A::khkKundenImport(*ses, f.fileName(), {ordner, 1, s("ADR")}, [&](int, int) { return ++gesehen < 3; });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung, s("Der Import wurde abgebrochen; es wurde nichts importiert."));
        leer();
    }

    const A::KhkImportErgebnis r = adressen(f.fileName());
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    // Three rows give two addresses, and 10001 keeps its place in front with the city from its
    // last row.
    EXPECT_EQ(rows(s("SELECT \"adr_ckdnr\", \"adr_cort\" FROM \"adresse\" ORDER BY \"adr_nid\"")), (QStringList{s("10001|Potsdam"), s("10002|Hamburg")}));
    // The telephone number of 10001 has been replaced: "030 1" is gone, not listed beside the new
    // one.
    EXPECT_EQ(rows(s("SELECT a.\"adr_ckdnr\", k.\"kom_cwert\" FROM \"kommunikation\" k JOIN \"adresse\" a ON a.\"adr_nid\" = k.\"kom_nadrid\" "
                     "ORDER BY k.\"kom_nid\"")),
              (QStringList{s("10001|0331 2"), s("10002|040 1")}));
    const QStringList bloecke = rows(s("SELECT \"ans_mans\" FROM \"anschrift\" ORDER BY \"ans_nid\""));
    ASSERT_EQ(bloecke.size(), 2);
    EXPECT_TRUE(bloecke[0].contains(s("Potsdam")) && !bloecke[0].contains(s("Berlin"))) << bloecke[0].toStdString();
    EXPECT_EQ(count(s("katzuordnung")), 2);
    EXPECT_EQ(count(s("bankvbg")), 2);
    // One record for 30 days, shared by both rows of 10001, and one for 14 days.
    EXPECT_EQ(count(s("skonto")), 2);

    // The tables must be empty again, or the zero counts at the end would say nothing about the
    // failed import.
    for (const char* t : {"adresse", "katzuordnung", "kommunikation", "anschrift", "bankvbg", "skonto"})
        db->exec(s("DELETE FROM \"%1\"").arg(s(t)));
    // Without this table the engine refuses the bank rows. The rows for the other tables are in
    // order, so they would remain if the import were not undone as a whole.
    db->exec(s("DROP TABLE \"bankvbg\""));
    const A::KhkImportErgebnis kaputt = adressen(f.fileName());
    EXPECT_FALSE(kaputt.ok);
    // Just the beginning is compared, so the test does not depend on the wording of what follows.
    EXPECT_TRUE(kaputt.meldung.startsWith(s("Der Import ist fehlgeschlagen; es wurde nichts importiert"))) << kaputt.meldung.toStdString();
    // bankvbg is left out of this list because it no longer exists.
    for (const char* t : {"adresse", "katzuordnung", "kommunikation", "anschrift", "skonto"})
        EXPECT_EQ(count(s(t)), 0) << t;
}

// A title loses its line breaks and outer blanks and is put in capitals, while a blank inside it
// stays: "KONTO NR.". The text for the payment terms drops the trailing zero of 2.50, uses a
// decimal comma and leaves out a second discount of 0 %.
TEST(KhkTabelle, TitlesAndQuotedFields) {
    articles::Arbeitsblatt b;
    QString fehler;
    ASSERT_TRUE(A::leseKhkCsv("\" Konto Nr. \";Konto-Nr.;\"Zwei\r\nZeilen\"\r\n\"a;\"\"b\"\"\";;x\n", b, fehler));
    EXPECT_EQ(b.text(1, 0), QStringLiteral("a;\"b\""));
    EXPECT_EQ(b.text(0, 2), QStringLiteral("Zwei\r\nZeilen"));
    EXPECT_EQ(A::khkTitel(b.text(0, 2)), QStringLiteral("ZWEIZEILEN"));
    EXPECT_EQ(A::khkTitel(b.text(0, 0)), QStringLiteral("KONTO NR."));
    EXPECT_EQ(A::skontoText(30, QStringLiteral("2.50"), 10, QStringLiteral("0"), 0), QStringLiteral("30 Tage netto, 2,5 % 10 Tage"));
}

// The sheet as "row:column=text|..." for each row present, rows joined by " / ".
QString inhalt(const articles::Arbeitsblatt& b) {
    QStringList zeilen;
    // z is the position among the stored rows, zeilenNummer(z) the row in the sheet. They differ
    // as soon as an empty line has been skipped.
    for (int z = 0; z < b.zeilenAnzahl(); ++z) {
        QStringList zellen;
        for (const auto& [spalte, wert] : b.zeilen[std::size_t(z)].zellen)
            zellen << QStringLiteral("%1=%2").arg(QString::number(spalte), wert.toString());
        zeilen << QStringLiteral("%1:%2").arg(QString::number(b.zeilenNummer(z)), zellen.join(u'|'));
    }
    return zeilen.join(QStringLiteral(" / "));
}

// Counts the cells really stored, as a check on the running total that zellenAnzahl() reports.
qsizetype zellen(const articles::Arbeitsblatt& b) {
    qsizetype n = 0;
    for (const auto& z : b.zeilen)
        n += qsizetype(z.zellen.size());
    return n;
}

// Every turn of the grammar, alone and where cells repeat from row to row; each line decoded on
// its own (UTF-8 or the Windows code page), also within one quoted field.
TEST(KhkTabelle, CsvCellsByTheGrammar) {
    // A quote may open in the middle of a field: in ab"c;d"e the semicolon is text and the cell
    // reads abc;de. In the encoding case, \xfc alone is not valid UTF-8, so that line is read in
    // the Windows code page, where \x80 is the euro sign. The literal is split after \x9f because
    // the following e would otherwise count as another hex digit.
    const struct {
        const char* fall;
        QByteArray csv;
        const char* blatt;  // UTF-8
    } faelle[] = {
        {"empty fields are no cells", "a;;b\r\n;c;", "0:0=a|2=b / 1:1=c"},
        {"an empty quote is a cell", "\"\";x;\"\"", "0:0=|1=x|2="},
        {"quotes inside a field, doubled quotes", "ab\"c;d\"e;\"x\"\"y\";\"\"\"\"", "0:0=abc;de|1=x\"y|2=\""},
        {"the field goes on after its quote", "\"a\"b\"c\";d", "0:0=abc|1=d"},
        {"line ends inside quotes stay", "\"a\r\nb\nc\rd\";e\r\nf", "0:0=a\r\nb\nc\rd|1=e / 1:0=f"},
        {"every line end ends a record", "a\rb\nc\r\nd", "0:0=a / 1:0=b / 2:0=c / 3:0=d"},
        {"an empty line counts, the last end adds none", "a\r\n\r\nb\r\n", "0:0=a / 2:0=b"},
        {"UTF-8 and code page line by line", "M\xc3\xbcller;\"Stra\xc3\x9f" "e\"\r\nM\xfcller;\"\x80 5\"\r\n\"M\xc3\xbc\r\n\xfc\"",
         "0:0=Müller|1=Straße / 1:0=Müller|1=€ 5 / 2:0=Mü\r\nü"},
        {"byte order mark dropped", "\xef\xbb\xbf\"a\";b", "0:0=a|1=b"},
        {"values repeated row after row", "x;\"y\";1\r\nx;\"y\";1\r\nx;\"z\";1\r\n;\"y\"\r\nab;\"ab\"\r\nabc;a\"b\"\r\nab;\"\"",
         "0:0=x|1=y|2=1 / 1:0=x|1=y|2=1 / 2:0=x|1=z|2=1 / 3:1=y / 4:0=ab|1=ab / 5:0=abc|1=ab / 6:0=ab|1="},
    };
    for (const auto& f : faelle) {
        articles::Arbeitsblatt b;
        QString fehler;
        EXPECT_TRUE(A::leseKhkCsv(f.csv, b, fehler)) << f.fall << ": " << fehler.toStdString();
        EXPECT_EQ(inhalt(b), QString::fromUtf8(f.blatt)) << f.fall;
        // Empty fields must not be counted and empty quoted ones must, so the total is compared as
        // well as the content.
        EXPECT_EQ(b.zellenAnzahl(), zellen(b)) << f.fall;
    }

    // A sheet given with cells takes the file's among them.
    articles::Arbeitsblatt b;
    b.setze(1, 5, QStringLiteral("v"));
    QString fehler;
    ASSERT_TRUE(A::leseKhkCsv("a\r\nb;\"c\"\r\n\r\nd", b, fehler));
    EXPECT_EQ(inhalt(b), QStringLiteral("0:0=a / 1:0=b|1=c|5=v / 3:0=d"));
    EXPECT_EQ(b.zellenAnzahl(), 5);
}

// The limits: where an open quote started, a quoted field longer than a cell, the columns and
// the cells of a spreadsheet (each just reached reads, one more does not).
TEST(KhkTabelle, CsvFaultsAndLimits) {
    // 1000 rows of 999 + 1 cells make exactly 1,000,000 cells, the most that is still read.
    QByteArray millionen;
    for (int z = 0; z < 1000; ++z)
        millionen += QByteArray("a;").repeated(999) + "a\r\n";
    const QString offen = QStringLiteral("Anführungszeichen nicht geschlossen.");
    const struct {
        const char* fall;
        QByteArray csv;
        QString fehler;  // empty: reads
    } faelle[] = {
        {"quote open at the end", "x\r\na;\"b\r\nc\r\n", QStringLiteral("In Zeile 2 ist ein ") + offen},
        {"quoted field longer than a cell", "x\r\ny;\"" + (QByteArray(1000, 'q') + "\r\n").repeated(70) + "z\"",
         QStringLiteral("In Zeile 2 ist ein ") + offen},
        {"all columns", QByteArray(16383, ';') + "a", {}},
        {"a column more", QByteArray(16384, ';') + "a", QStringLiteral("Die Datei ist zu groß, um eingelesen zu werden.")},
        {"all cells", millionen, {}},
        {"a cell more, amid a row", millionen + "a;b", QStringLiteral("Die Datei ist zu groß, um eingelesen zu werden.")},
    };
    for (const auto& f : faelle) {
        articles::Arbeitsblatt b;
        QString fehler;
        // Success and an empty message must go together: a file that is read leaves no error text
        // behind.
        EXPECT_EQ(A::leseKhkCsv(f.csv, b, fehler), f.fehler.isEmpty()) << f.fall;
        EXPECT_EQ(fehler.toStdString(), f.fehler.toStdString()) << f.fall;
    }
}

// Applies to the KhkImport tests. Those named KhkTabelle work on bytes in memory, need no database
// and run once.
INSTANTIATE_TEST_SUITE_P(Engines, KhkImport, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
