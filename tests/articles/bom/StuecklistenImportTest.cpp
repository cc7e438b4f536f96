// Parts lists brought into a bill: the STL records, their merge and component match, the
// workbook import in both formats, bad files refused with nothing appended, the customer
// imports, and drawings attached to a line and the article's file list.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/Firmenimporte.h"
#include "articles/bom/StlImport.h"
#include "articles/bom/Zeichnungen.h"
#include "articles/import/StuecklistenImport.h"
#include "frame/core/GlobalSettings.h"

#include <QDir>
#include <QFile>

namespace mivo::test {
namespace {

using namespace articles::bom;
// Decodes a literal as UTF-8, so expected texts with umlauts compare correctly as QStrings. A null
// pointer gives a null string.
QString t(const char* s) { return QString::fromUtf8(s); }

// An empty field is dropped, not kept as a gap. In the first row the missing width lets 10 become
// the width and 4 the position; quantity and material are then expected as 0 and empty, and the
// description keeps the blank that would have joined it to the material. The W row shows bars as
// separators and decimal commas, the Z row a shorter layout without length and width.
TEST(StlSatz, FieldsByKindWithEmptyFieldsMovingTheRestForward) {
    struct Fall {
        const char* zeile;
        const char* pos;
        const char* bezeichnung;
        const char* laenge;
        const char* breite;
        const char* menge;
        const char* werkstoff;
        const char* bemerkung;
    } faelle[] = {
        {"H;IPE 200;1500;;10;4;S235", "4", "IPE 200 ", "1500", "10", "0", "", ""},
        {"H;IPE 200;1500;100;10;4;S235;x;Kanten brechen", "10", "IPE 200 S235", "1500", "100", "4", "S235", "Kanten brechen"},
        {"W|Rohr 30|600,5|30|7|2,5|P235", "7", "Rohr 30 P235", "600.5", "30", "2.5", "P235", ""},
        {"Z;Schraube M8;12;8;verzinkt", "12", "Schraube M8", "0", "0", "8", "", "verzinkt"},
    };
    for (const Fall& f : faelle) {
        const std::optional<Teilesatz> s = neues_teil(t(f.zeile), 2, "teile.stl");
        ASSERT_TRUE(s) << f.zeile;
        EXPECT_EQ(s->pos, t(f.pos)) << f.zeile;
        EXPECT_EQ(s->bezeichnung, t(f.bezeichnung)) << f.zeile;
        // Normalizing drops trailing zeros, so the comparison tests the value and not the scale it
        // is held in.
        EXPECT_EQ(s->laenge.normalized().toString(), t(f.laenge)) << f.zeile;
        EXPECT_EQ(s->breite.normalized().toString(), t(f.breite)) << f.zeile;
        EXPECT_EQ(s->menge.normalized().toString(), t(f.menge)) << f.zeile;
        EXPECT_EQ(s->werkstoff, t(f.werkstoff)) << f.zeile;
        EXPECT_EQ(s->bemerkung, t(f.bemerkung)) << f.zeile;
    }
    EXPECT_FALSE(neues_teil("A;Kopf", 1, "teile.stl")) << "kind A gives no row";
    QString fehler;
    // The message takes the record number passed in and the bare file name: 3 and /tmp/teile.stl
    // give "Satz 3 der Datei teile.stl", without the folder.
    EXPECT_FALSE(neues_teil("H;IPE 200;lang;100;10;4;S235", 3, "/tmp/teile.stl", &fehler));
    EXPECT_EQ(fehler, t("Satz 3 der Datei teile.stl: Länge \"lang\" ist keine Zahl. Es wurde nichts importiert."));
}

// Gives the import tests one article with an open bill. A test writes a file with datei(), imports
// it into the buffer of the session, and reads the result back through neue() and wert(). Nothing
// reaches the table until the test commits, so buffer and database can be checked apart.
class StuecklistenImport : public BomTenant {
protected:
    // The base set-up comes first because the article and the session are created on its database.
    // The page is opened on the session because the helpers below read its cursor "stueckliste".
    void SetUp() override {
        BomTenant::SetUp();
        owner = artikel("P-1", {{"art_nfert", 1}});
        s = session();
        seiteOeffnen(*s, owner);
    }
    // The QFile closes when it goes out of scope, so the bytes are on disk before the importer
    // opens the path. A failed open is reported but does not stop the test, and the path is
    // returned all the same.
    QString datei(const QString& name, const QByteArray& inhalt) {
        const QString pfad = folder.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    // The owner's new lines in the buffer, in buffer order.
    std::vector<int> neue() {
        // The result holds row numbers of the buffer, not record ids. They fit only the session
        // they were taken from and must be fetched again after another import.
        std::vector<int> r;
        const db::Cursor& l = *s->cursor("stueckliste");
        for (int i = 0; i < l.rowCount(); ++i)
            if (l.rowAt(i).appended && !l.rowAt(i).deleted)
                r.push_back(i);
        return r;
    }
    // Numbers come back without trailing zeros and texts without padding, so expectations can be
    // written as "5" or "10.5" whatever the column's scale or width.
    QString wert(int zeile, const char* feld) {
        const db::Cursor& l = *s->cursor("stueckliste");
        const db::Value v = l.value(zeile, l.fieldIndex(feld));
        return v.type() == db::FieldType::Numeric ? v.toDecimal().normalized().toString() : v.toString().trimmed();
    }
    // A grpid of -1 stands for the tab "Gesamt", where no cost type is imposed on the imported
    // lines.
    ImportErgebnis importieren(const QString& pfad, qint64 grpid = -1) {
        return articles::stuecklisteImportieren(*s, {owner, grpid, {}}, pfad);
    }
    std::unique_ptr<db::DataSession> s;
    qint64 owner = 0;
};

TEST_P(StuecklistenImport, RecordsMergeByPositionNumberAndDescriptionWithOneSortNumber) {
    // The highest sort number in the bill is 4, so the whole import is expected to get 5. The
    // lines share that one number and do not count on from it.
    zeile(owner, 0, 1, "001", {{"stu_nsort", 4}});
    // The price of 10 with a surcharge of 5 percent gives the 10.5 expected on the line.
    const qint64 genau = artikel("IPE-1", {{"art_nek", 10}, {"art_nekzu", 5}, {"art_cteil", "Z-77"}, {"art_ndick", 8}});
    db->exec("UPDATE artikel SET art_ckbez = 'IPE 200 S235' WHERE art_nid = ?", {genau});
    // The decoy differs from the wanted article only in letter case. Its price of 99 would show up
    // on the line if the match ignored case.
    const qint64 klein = artikel("IPE-2", {{"art_nek", 99}});
    db->exec("UPDATE artikel SET art_ckbez = 'ipe 200 s235' WHERE art_nid = ?", {klein});
    insert("artlief", "arl_nid", {{"arl_nartid", genau}, {"arl_nadrid", 55}, {"arl_lkz", false}});
    insert("artlief", "arl_nid", {{"arl_nartid", genau}, {"arl_nadrid", 66}, {"arl_lkz", true}});
    // The file mixes all three line endings. The records 1, A and X must give no line. The "-"
    // keeps its field filled; left empty it would drop out and the remark would move one place
    // forward.
    const QString pfad = datei("teile.stl", t("0;Kopf\r\n"
                                              "1;übersprungen\r\n"
                                              "H;IPE 200;1500;100;10;2;S235;-;erste\r\n"
                                              "H;IPE 200;1600;100;10a;3;S235;-;zweite\r\n"
                                              "Z;Winkel;2;4\n"
                                              "A;Baugruppe\r"
                                              "Z;Blech;10;1\n"
                                              "X;unbekannt\n")
                                              .toUtf8());
    const ImportErgebnis e = importieren(pfad);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_TRUE(messages.shown().empty());
    const std::vector<int> z = neue();
    // Must stop the test on a wrong count, since the rows are indexed directly below. Four records
    // give three lines: both IPE records share number 10 and description, with 2 + 3 = 5 pieces,
    // while Blech has the number 10 too but another description.
    ASSERT_EQ(z.size(), 3u) << "10 and 10a are one group of number 10";
    QStringList folge;
    for (int r : z)
        folge << wert(r, "stu_cpos") + "|" + wert(r, "stu_cartbez") + "|" + wert(r, "stu_nmenge") + "|" + wert(r, "stu_nsort");
    EXPECT_EQ(folge, (QStringList{"2|Winkel|4|5", "10|Blech|1|5", "10a|IPE 200 S235|5|5"}))
        << "ordered by the number, then the description; the last record's fields, quantities summed";
    const int ipe = z[2];
    EXPECT_EQ(wert(ipe, "stu_nhoch"), "1600");
    EXPECT_EQ(wert(ipe, "stu_mbem"), "zweite");
    EXPECT_EQ(wert(ipe, "stu_nuartid"), QString::number(genau)) << "the exact short text, not the one in other letter case";
    EXPECT_EQ(wert(ipe, "stu_nek"), "10.5");
    EXPECT_EQ(wert(ipe, "stu_nadrid"), "66") << "the marked supplier";
    EXPECT_EQ(wert(ipe, "stu_cteil"), "Z-77");
    EXPECT_EQ(wert(ipe, "stu_ndick"), "8");
    EXPECT_EQ(wert(z[0], "stu_nuartid"), "0") << "no article of that text: a free-text line";
    EXPECT_EQ(wert(z[0], "stu_nkalk1"), "1.25");
    EXPECT_EQ(wert(z[0], "stu_nkalk2"), "1.5");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste").toInt(), 1) << "nothing is stored before the form's save";
    // The table held one line before the commit; the three imported ones make it four.
    ASSERT_TRUE(s->commitAll().ok);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ?", {owner}).toInt(), 4);
}

TEST_P(StuecklistenImport, CostTypeOfTheTabOrOfTheComponentAndTheFactorSettings) {
    // The rate of 10 becomes the factor 1.1 on lines imported under this tab. Zukauf is given no
    // rate.
    const qint64 blech = insert("stugrp", "grp_nid", {{"grp_cbez", "Blech"}, {"grp_nsatz", 10}});
    const qint64 zukauf = insert("stugrp", "grp_nid", {{"grp_cbez", "Zukauf"}});
    artikel("Winkel", {{"art_ngrpid", zukauf}});
    // Set before both imports. Under the tab with a rate it has no effect, and on "Gesamt" the 0
    // is replaced by 1, as a factor of 0 would wipe out the price.
    frame::savesetting("kalk1", "0.00");
    const QString pfad = datei("k.stl", "0;\nZ;Winkel;1;1\nZ;Blech;2;1\n");
    ASSERT_TRUE(importieren(pfad, blech).ok);
    for (int r : neue()) {
        EXPECT_EQ(wert(r, "stu_ngrpid"), QString::number(blech));
        EXPECT_EQ(wert(r, "stu_nkalk1"), "1.1") << "the tab's rate";
    }
    // A new session drops the lines of the first import, which were never committed. Otherwise
    // neue() would return four rows instead of two.
    s = session();
    seiteOeffnen(*s, owner);
    ASSERT_TRUE(importieren(pfad, -1).ok);
    const std::vector<int> z = neue();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(wert(z[0], "stu_ngrpid"), QString::number(zukauf)) << "on \"Gesamt\" the component's cost type";
    // The description "Blech" equals the name of a cost type, but that assigns nothing: without a
    // matching article the line stays at 0.
    EXPECT_EQ(wert(z[1], "stu_ngrpid"), "0");
    EXPECT_EQ(wert(z[1], "stu_nkalk1"), "1") << "an overhead of 0 becomes 1";
}

TEST_P(StuecklistenImport, TheSameSheetAsXlsAndXlsxGivesTheSameLines) {
    // Every call starts on a fresh session, so the second format is not counted on top of the
    // first. The lambda returns a value, which rules out ASSERT macros inside it.
    const auto lesen = [&](const char* name) {
        s = session();
        seiteOeffnen(*s, owner);
        const ImportErgebnis e = importieren(t(MIVO_SOURCE_DIR "/tests/articles/bom/import/") + name);
        EXPECT_TRUE(e.ok) << name << " " << e.fehler.toStdString();
        QStringList out;
        for (int r : neue())
            out << QStringList{wert(r, "stu_cpos"), wert(r, "stu_cartbez"), wert(r, "stu_nhoch"), wert(r, "stu_nbreit"),
                               wert(r, "stu_nmenge"), wert(r, "stu_cwerks"), wert(r, "stu_mbem")}
                       .join("|");
        return out;
    };
    const QStringList xlsx = lesen("teile.xlsx");
    // The xlsx result is held against fixed values first; comparing only the two formats with each
    // other would miss a mistake common to both.
    EXPECT_EQ(xlsx, (QStringList{"10a|IPE 200|1500|100|5|S235|zweite", "20|Blech 5|500|300|1.5|S355|"}));
    EXPECT_EQ(lesen("teile.xls"), xlsx);
}

TEST_P(StuecklistenImport, BadFilesAreToldAndNothingIsAppended) {
    // A null meldung means the exact wording is left open and only the file name must appear in
    // the text. In zahl.stl the header counts as record 1 and the first part is valid, so the
    // error in record 3 must also keep record 2 out of the buffer.
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* meldung;
    } faelle[] = {
        {"kein.stl", "H;IPE 200;1500;100;10;2;S235\n", "Ungültiges Format"},
        {"zahl.stl", "0;\nZ;Blech;10;1\nZ;Blech;20;zwei\n", "Satz 3 der Datei zahl.stl: Menge \"zwei\" ist keine Zahl. Es wurde nichts importiert."},
        {"teile.txt", "0;\nZ;Blech;10;1\n", "Format nicht unterstützt"},
        {"kaputt.xlsx", "PK\x03\x04 kein Archiv", nullptr},
        {"leer.xls", "kein Arbeitsblatt", nullptr},
    };
    for (const Fall& f : faelle) {
        // Messages pile up over the loop. Counting from here proves that a bad file raises exactly
        // one.
        const std::size_t vorher = messages.shown().size();
        const ImportErgebnis e = importieren(datei(f.name, f.inhalt));
        EXPECT_FALSE(e.ok) << f.name;
        EXPECT_TRUE(neue().empty()) << f.name;
        ASSERT_EQ(messages.shown().size(), vorher + 1) << f.name;
        const frame::ShownDialog& m = messages.shown().back();
        EXPECT_EQ(m.type & frame::IconStop, frame::IconStop) << f.name;
        if (f.meldung)
            EXPECT_EQ(m.text, t(f.meldung)) << f.name;
        else
            EXPECT_TRUE(m.text.contains(t(f.name))) << f.name << ": " << m.text.toStdString();
        // Short texts such as "Ungültiges Format" do not contain the file name, so the title has
        // to carry it.
        EXPECT_TRUE(m.title == t(f.name) || m.text.contains(t(f.name))) << f.name << " is named";
    }
    importieren(t(MIVO_SOURCE_DIR "/tests/articles/bom/import/teile_fehler.xlsx"));
    EXPECT_EQ(messages.shown().back().text, t("Zeile 3 der Datei teile_fehler.xlsx: Menge \"viel\" ist keine Zahl. Es wurde nichts importiert."));
    EXPECT_TRUE(neue().empty());
}

TEST_P(StuecklistenImport, DrawingsJoinTheLineAndOnceTheArticlesFileList) {
    // The block is compared as a whole, not name by name: a.pdf is already listed, yet the
    // two-name block is not, so it is appended after a carriage return and a.pdf stands there
    // twice.
    EXPECT_EQ(dateilisteErgaenzen("a.pdf", "a.pdf\r\nb.pdf"), t("a.pdf\ra.pdf\r\nb.pdf")) << "the whole block, once";
    EXPECT_EQ(dateilisteErgaenzen("A.PDF\ra.pdf\r\nb.pdf", " a.pdf\r\nb.pdf "), t("A.PDF\ra.pdf\r\nb.pdf"));
    EXPECT_EQ(dateilisteErgaenzen("", "c.pdf"), t("c.pdf"));
    EXPECT_FALSE(hatAnhaenge(" \r\n "));
    EXPECT_TRUE(hatAnhaenge("\r\nx.dxf"));

    db->exec("UPDATE artikel SET art_cdatei = 'a.pdf' WHERE art_nid = ?", {owner});
    const qint64 l = zeile(owner, 0, 1, "001");
    // The article's file list and the new line were written past the first session, so a new one
    // is opened to load them.
    s = session();
    seiteOeffnen(*s, owner);
    // The drawings go to the current line; without one the call returns false, as the last check
    // shows.
    ASSERT_TRUE(s->cursor("stueckliste")->locateById(l));
    ASSERT_TRUE(zeichnungenUebernehmen(*s, owner, "a.pdf\r\nb.pdf"));
    EXPECT_EQ(scalar("SELECT stu_manhang FROM stueckliste WHERE stu_nid = ?", {l}).toString(), t("a.pdf\r\nb.pdf"))
        << "the line's list is committed at once";
    EXPECT_EQ(s->cursor("artikel")->value("art_cdatei").toString(), t("a.pdf\ra.pdf\r\nb.pdf"));
    EXPECT_EQ(scalar("SELECT art_cdatei FROM artikel WHERE art_nid = ?", {owner}).toString(), t("a.pdf")) << "the article waits for the save";
    ASSERT_TRUE(zeichnungenUebernehmen(*s, owner, "a.pdf\r\nb.pdf"));
    EXPECT_EQ(s->cursor("artikel")->value("art_cdatei").toString(), t("a.pdf\ra.pdf\r\nb.pdf")) << "joined once";
    ASSERT_TRUE(zeichnungenUebernehmen(*s, owner, ""));
    EXPECT_EQ(s->cursor("artikel")->value("art_cdatei").toString(), t("a.pdf\ra.pdf\r\nb.pdf")) << "removing all leaves the list";
    s = session();
    seiteOeffnen(*s, artikel("P-2"));
    EXPECT_FALSE(zeichnungenUebernehmen(*s, owner, "x.pdf")) << "no current line";
}

// Needs no database, so it runs once and brings its own message service.
TEST(Firmenimport, TheFirmLoginChoosesTheCustomerImportOrNone) {
    frame::ScriptedMessageService messages;
    // Logins are matched by their beginning. Where one beginning contains another, the longer one
    // has to win, as the second row against the third and fourth shows.
    struct Fall {
        const char* login;
        std::optional<Firmenimport> welcher;
    } faelle[] = {{"wisbek-gmbh", Firmenimport::Wisbek},  {"pemdalnord2", Firmenimport::Pemdalnord},
                  {"pemdal", Firmenimport::Pemdalartikel}, {"pemdalost", Firmenimport::Pemdalartikel},
                  {"mivo", std::nullopt},                 {"", std::nullopt}};
    for (const Fall& f : faelle)
        EXPECT_EQ(firmenimportFuer(t(f.login)), f.welcher) << f.login;
    // The result tells whether the bill has to be rebuilt, not whether an import ran: with no
    // handler registered it is still true here, and only the message is shown.
    EXPECT_TRUE(firmenimportAusfuehren(Firmenimport::Pemdalnord, "a.csv", 7));
    EXPECT_FALSE(firmenimportAusfuehren(Firmenimport::Pemdalartikel, "a.csv", 7)) << "the article import does not rebuild";
    EXPECT_EQ(messages.shownTexts(), (QStringList{t("Der Stücklistenimport dieser Installation ist nicht verfügbar."),
                                                  t("Der Artikelimport dieser Installation ist nicht verfügbar.")}));
    QString gerufen;
    // The handler captures a local by reference and the registration outlives the test, so it is
    // cleared again at the end.
    setFirmenimporte({{}, [&](const QString& d, qint64 a) { gerufen = d + QString::number(a); }, {}});
    firmenimportAusfuehren(Firmenimport::Pemdalnord, "b.csv", 9);
    EXPECT_EQ(gerufen, t("b.csv9"));
    setFirmenimporte({});
}

// Repeats the TEST_P cases for each engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, StuecklistenImport, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
