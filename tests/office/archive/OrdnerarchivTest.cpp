// The folder archive: the search configuration, a filed print found again, the documents of
// an address, keywording with its return file, folder structures and listing, on both engines.
#include "tests/office/archive/ArchivTenant.h"

#include "office/archive/Ordnerarchiv.h"

#include <QCoreApplication>
#include <QDate>

namespace mivo {
namespace {

using test::s;
using namespace office::archive;

// Each text is asked twice, by the kind's number and by "Feld". In "111=7\r\n11=3\r\n" the first
// "11=" begins at the second character of "111=", so the value up to the next carriage return is
// 7, not 3.
TEST(EloIni, ValuesAreFoundAnywhereUpToTheCarriageReturn) {
    struct Fall {
        const char* text;
        int art;
        const char* maske;
        const char* feld;
    } const faelle[] = {
        {"11=3\r\nFeld=5\r\n", 11, "3", "5"},
        {"11=3\r\n", 11, "3", ""},              // no "Feld=": the short name
        {"10=2\r\n11=3", 11, "", ""},            // last line without a break: not found
        {"111=7\r\n11=3\r\n", 11, "7", ""},      // the kind's text is found inside 111=
        {"feld=5\r\n11=3\r\n", 11, "3", ""},     // exact case only
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(eloIniWert(s(f.text), QString::number(f.art)), s(f.maske)) << f.text;
        EXPECT_EQ(eloIniWert(s(f.text), s("Feld")), s(f.feld)) << f.text;
    }
}

// Orders 77 and 815 belong to address 12 and order 900 to address 14, so a list for address 12 can
// be checked for a foreign document. Every test files its own prints on top of these rows.
class Ordnerarchiv : public test::ArchivTenant {
public:
    void SetUp() override {
        ArchivTenant::SetUp();
        zeile("adresse", {{s("adr_nid"), 12}, {s("adr_cmatch"), s("ACME")}, {s("adr_cdeb"), s("10012")}});
        zeile("adresse", {{s("adr_nid"), 14}, {s("adr_cmatch"), s("Andere")}, {s("adr_cdeb"), s("10014")}});
        for (auto [id, art, nummer, adr] : {std::tuple{77, 11, "AB-77", 12}, {815, 13, "RE-815", 12}, {900, 13, "RE-900", 14}})
            zeile("auftrag", {{s("auf_nid"), id}, {s("auf_nstatus"), art}, {s("auf_cfaufnr"), s(nummer)}, {s("auf_nadrid"), adr},
                                          {s("auf_deing"), QDate(2026, 3, 6)}});
    }
    // Opening for writing truncates the file, so each call replaces the configuration before it. A
    // failed assertion here leaves only this helper; the calling test runs on.
    void eloIni(const QByteArray& text) {
        QDir().mkpath(folder.filePath(s("elo")));
        QFile f(folder.filePath(s("elo/elo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_P(Ordnerarchiv, AFiledPrintIsFoundByItsDocumentKey) {
    ASSERT_TRUE(ablegen(815, quelle("rechnung.pdf"), 0));
    ASSERT_TRUE(ablegen(77, quelle("ab.pdf"), 0));
    struct Fall {
        QByteArray ini;
        const char* suche;
        const char* meldung;
        const char* gezeigt;
    } const faelle[] = {
        {"13=1\r\nFeld=15\r\n", "A815", "Weiter", "rechnung.pdf"},  // line 15 is AufID
        {"13=1\r\nFeld=2\r\n", "RE-815", "Weiter", "rechnung.pdf"},
        {"13=1\r\n", "ab", "Weiter", "ab.pdf"},                     // the short name
        {"13=1\r\nFeld=15\r\n", "A4711", "Es wurde kein zutreffender Eintrag zu diesem Vorgang im ELO-Archiv gefunden !", ""},
    };
    for (const Fall& f : faelle) {
        eloIni(f.ini);
        // Shown documents and messages pile up over the cases. The list is emptied and the message
        // count remembered, so each case sees only its own.
        angezeigt.clear();
        const qsizetype vorher = messages.shownTexts().size();
        // The answer is true even for "A4711", which finds nothing; only the message and the empty
        // list tell the difference.
        EXPECT_TRUE(elosuche(s(f.suche), 13));
        EXPECT_EQ(messages.shownTexts().mid(vorher), QStringList{s(f.meldung)}) << f.suche;
        EXPECT_EQ(angezeigt, f.gezeigt[0] ? QStringList{QDir(transfer()).filePath(s(f.gezeigt))} : QStringList{}) << f.suche;
    }
}

TEST_P(Ordnerarchiv, TheAddressFormListsItsDocumentsAndKeywordingComesBack) {
    ASSERT_TRUE(ablegen(815, quelle("rechnung.pdf"), 0));
    ASSERT_TRUE(ablegen(77, quelle("ab.pdf"), 0));
    ASSERT_TRUE(ablegen(900, quelle("fremd.pdf"), 0));
    // Keywording a letter under the address: the return file names it, the form keeps a copy.
    gewaehlt = quelle("brief.odt", "Brief");
    messages.answerMessage(frame::ResultYes);
    masters::VerschlagwortenKontext k;
    k.adresse = {12, s("ACME"), s("10012"), QString()};
    k.tempOrdner = folder.filePath(s("tmp"));
    k.anhangOrdner = folder.filePath(s("anhaenge"));
    k.warteMs = 10;
    // Hands the proposed selection back unchanged, as a user who simply confirms would.
    k.dokumentart = [](const QVector<bool>& v) { return std::optional<QVector<bool>>(v); };
    // The run to its end: its answer is awaited in the event loop.
    const auto verschlagworten = [&] {
        // The callback writes into these locals by reference, so they have to outlive the wait
        // below.
        std::optional<masters::VerschlagwortungsErgebnis> ergebnis;
        QObject besitzer;
        masters::eloVerschlagworten(k, &besitzer, [&](const masters::VerschlagwortungsErgebnis& r) { ergebnis = r; });
        for (int i = 0; !ergebnis && i < 1000; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A fatal assertion cannot stand in a lambda that returns a value. Without an answer after
        // 1000 rounds this records the failure and a default result goes back.
        EXPECT_TRUE(ergebnis);
        return ergebnis.value_or(masters::VerschlagwortungsErgebnis{});
    };
    const masters::VerschlagwortungsErgebnis e = verschlagworten();
    ASSERT_EQ(e.ausgang, masters::Verschlagwortung::Angehaengt) << gezeigt().toStdString();
    EXPECT_TRUE(QFileInfo(e.kopie).fileName().startsWith(s("brief"))) << e.kopie.toStdString();
    EXPECT_TRUE(lies(e.kopie).startsWith("K=brief\r\n"));
    // The folder name is K and the address number, and the document keeps its own file name and
    // content.
    EXPECT_EQ(lies(QDir(archiv()).filePath(s("Kunden/K12/brief.odt"))), QByteArray("Brief"));

    masters::eloDokumenteAnzeigen(12);
    QStringList namen;
    for (const Archivdokument& d : gelistet)
        namen << mivo::archive::wert(d.werte, s("Dateiname"));
    // Sorted because the order of the list does not matter here. "fremd", filed for order 900,
    // must be missing.
    namen.sort();
    EXPECT_EQ(namen, (QStringList{s("ab"), s("brief"), s("rechnung")}));
    // Cancelled keywording answers "abbruch" and files nothing.
    gewaehlt.clear();
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(verschlagworten().ausgang, masters::Verschlagwortung::Verworfen);
}

// The second argument picks the branch: 1 gives Kunden/K12, 2 gives Lieferanten/L13, and 4 for
// order 77 gives Auftraege/A77.
TEST_P(Ordnerarchiv, StructuresAreFoldersTheClientLists) {
    masters::elostruktur(12, 1);
    masters::elostruktur(13, 2);
    auto session = this->session();
    sales::belegDienste().elostruktur(*session, 77, 4);
    for (const char* o : {"Kunden/K12", "Lieferanten/L13", "Auftraege/A77"})
        EXPECT_TRUE(QFileInfo(QDir(archiv()).filePath(s(o))).isDir()) << o;
    ASSERT_TRUE(ablegen(815, quelle("rechnung.pdf"), 0));
    // A client session lists the root, then a folder, then loads a document.
    const std::shared_ptr<Archivclient> c = archivdienste().client();
    ASSERT_TRUE(c);
    c->gotoId(-1);
    QStringList namen;
    std::vector<qint64> ids;
    // An id below 1 ends the listing. Each entry has to be prepared before its type and short name
    // are read; types below 254 are folders, the others documents.
    for (qint64 i = 0, id; (id = c->getEntryId(i)) > 0; ++i) {
        c->prepareObjectEx(id, 0, 0);
        EXPECT_LT(c->objtypeex(), 254);
        namen << c->objShort();
        ids.push_back(id);
    }
    // Not sorted by the test, so the order counts too: capitals come before the small "e" of
    // elo-transfer.
    EXPECT_EQ(namen, (QStringList{s("Auftraege"), s("Kunden"), s("Lieferanten"), s("elo-transfer")}));
    // A folder is entered by its negated id; the last one listed is elo-transfer, where the print
    // was filed.
    c->gotoId(-ids.back());
    const qint64 dok = c->getEntryId(0);
    ASSERT_GT(dok, 0);
    EXPECT_LT(c->getEntryId(1), 1);
    c->prepareObjectEx(dok, 0, 0);
    EXPECT_GE(c->objtypeex(), 254);
    EXPECT_EQ(c->objShort(), s("rechnung"));
    EXPECT_EQ(c->objXDate(), s("06.03.2026"));
    EXPECT_EQ(c->getdocumentpath(dok, 0), QDir(transfer()).filePath(s("rechnung.pdf")));
    // Ids stay with their paths from one session to the next.
    const std::shared_ptr<Archivclient> zweite = archivdienste().client();
    // This client has gone to no folder, yet resolves the ids the first one handed out.
    EXPECT_EQ(zweite->getentryname(dok), s("rechnung"));
    EXPECT_EQ(zweite->getentryname(ids.front()), s("Auftraege"));
}

// Empty arguments make the call ask, first for the description, then for the folder. The leading
// "!" does not become part of the path, and the message separates the folders with U+00BF instead
// of a slash.
TEST_P(Ordnerarchiv, FilingIntoAFolderKeepsItsDescriptionAndStaysInsideTheRoot) {
    gewaehlt = quelle("plan.pdf");
    messages.answerInput(s("Hallenplan"));
    messages.answerInput(s("!Projekte/Halle"));
    EXPECT_TRUE(elo(QString(), QString(), QString(), s("Rev. B"), false));
    const QString zeichen(QChar(0x00BF));
    EXPECT_TRUE(messages.shownTexts().contains(s("Dokument wurde im Archiv %1Projekte%1Halle abgelegt").arg(zeichen))) << gezeigt().toStdString();
    const std::optional<mivo::archive::Beschreibung> b = mivo::archive::beschreibungLesen(QDir(archiv()).filePath(s("Projekte/Halle/plan.EID")));
    ASSERT_TRUE(b);
    EXPECT_EQ(mivo::archive::wert(*b, s("Kurzname")), s("Hallenplan"));
    EXPECT_EQ(mivo::archive::wert(*b, s("Memo")), s("Rev. B"));
    const qsizetype vorher = messages.shownTexts().size();
    // A refused folder still answers true, so the refusal shows only in the message and in the
    // missing folder.
    EXPECT_TRUE(elo(gewaehlt, s("../aussen"), s("x"), QString(), false));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(s("aussen")))) << "no path leads out of the root";
    EXPECT_TRUE(messages.shownTexts().mid(vorher).join(u'|').startsWith(s("Fehler"))) << gezeigt().toStdString();
    // An unreadable description is skipped and named; the others are still found.
    QFile kaputt(QDir(archiv()).filePath(s("Projekte/kaputt.EID")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("Firma=ohne Ende");
    // Closed before the archive is read, so the text is on disk by then. It has no line break at
    // its end.
    kaputt.close();
    QStringList fehler;
    const auto d = archivdokumente({archiv()}, &fehler);
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(fehler, QStringList{s("Die Datei %1 ist keine gültige Beschreibung.").arg(kaputt.fileName())});
}

// Each TEST_P above runs once per engine; the plain EloIni test needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, Ordnerarchiv, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
