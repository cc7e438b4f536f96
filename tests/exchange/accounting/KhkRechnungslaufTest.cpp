// The hand-over of outgoing invoices and credit notes to Sage KHK: the list keyed by document,
// the "Buchen" ticks, cancellation signs, revenue lines reconciled to the net, refused debtor
// numbers, the proof pages numbered on across confirmed proofs, the second workstation, and
// stamps that are written all or none.
#include "exchange/accounting/KhkRechnungslauf.h"
#include "exchange/accounting/DatevEinstellungen.h"
#include "frame/locks/JobLock.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace mivo::test {
namespace {

namespace ac = exchange::accounting;
namespace F = mivo::fields;
using db::Decimal;

// Takes well-formed literals only, because the parsed optional is dereferenced without a check.
Decimal d(const char* t) { return *Decimal::parse(QString::fromLatin1(t)); }

// The records of a Sage KHK file: every field is quoted and quotes never occur inside.
std::vector<QStringList> saetze(const QString& pfad) {
    QFile f(pfad);
    // A file that cannot be opened gives the same empty list as a file without records, so tests
    // that need the difference ask QFile::exists.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::vector<QStringList> out;
    // The outer quotes are cut off first and the rest is split at quote-comma-quote, so
    // "RAD40","R-1" becomes the two fields RAD40 and R-1. Skipping empty parts drops the piece
    // after the last line end.
    for (const QString& zeile : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out.push_back(zeile.mid(1, zeile.size() - 2).split(QStringLiteral("\",\"")));
    return out;
}

// Fails the commit when it reaches the given document.
class KhkLaufScheitern : public db::CommitHook {
public:
    // The hook compares the row id alone, whatever table the change belongs to. Throwing from
    // beforeWrite makes the commit fail as a locked record would.
    explicit KhkLaufScheitern(qint64 id) : id_(id) {}
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.id == id_)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Datensatz gesperrt"));
    }

private:
    qint64 id_;
};

// Fixture for whole runs against a temporary folder. A test stores documents with rechnung(),
// builds the list with khkRechnungsliste, passes it to lauf() and then checks the written files,
// the stamps in the database and what the recording services collected.
class KhkRechnungslauf : public BelegTenant {
protected:
    void SetUp() override {
        // Must come first: the lines below already use the database and the temporary folder.
        BelegTenant::SetUp();
        createSchemaTables(*db, {"skonto", "artikel", "buchungsnachweise"});
        // Gives the 19 % rate the revenue account 8400, which the tests expect wherever no article
        // brings an account of its own.
        db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_cerlkto\" = ?, \"ums_ccode\" = ?, \"ums_cbez\" = ? WHERE \"ums_nid\" = ?"),
                 {s("8400"), s("01"), s("19 % USt"), ust19});
        ordner = folder.filePath(s("austausch"));
        QDir().mkpath(ordner);
        programm = folder.filePath(s("programm"));
        QDir().mkpath(programm);
        frame::saveglobsetting(s("verzeichnis"), ordner, ac::kDatevSektion);
        // Both file names are repeated in kundendatei() and buchungen(), so a change here has to
        // be made there too.
        frame::saveglobsetting(s("kunden"), s("OPDEBIT.DIF"), ac::kDatevSektion);
        frame::saveglobsetting(s("buchungen"), s("EXPORT.DIF"), ac::kDatevSektion);
        kunde = insert("adresse", "adr_nid", {{s("adr_cdeb"), s("10001")}, {s("adr_cmatch"), s("Becker")}, {s("adr_cplz"), s(" 12345 ")},
                                              {s("adr_cort"), s("Berlin")}});
    }
    // Stores a document of type 13 (invoice) or 51 (credit note). Number, net and date replace
    // whatever v holds, while customer and fixed price are filled in only where v leaves them out,
    // so a test can override just those two.
    qint64 rechnung(int art, const char* nr, const char* netto, QVariantMap v = {}) {
        v.insert(s("auf_cfaufnr"), s(nr));
        v.insert(s("auf_nwert"), s(netto));
        v.insert(s("auf_deing"), QDate(2024, 3, 4));
        if (!v.contains(s("auf_nadrid")))
            v.insert(s("auf_nadrid"), kunde);
        if (!v.contains(s("auf_lfestpreis")))
            v.insert(s("auf_lfestpreis"), true);
        return beleg(art, v);
    }
    // An empty stamp may come back as an invalid date, whose year is 0, or as a date in year 1.
    // Both count as not stamped.
    bool gestempelt(qint64 id) { return field("auftrag", "auf_tgebucht", "auf_nid", id).toDateTime().date().year() > 1; }
    bool gesperrt(qint64 id) { return field("auftrag", "auf_lsperre", "auf_nid", id).toBool(); }
    QString buchungen() const { return ordner + s("/EXPORT.DIF"); }
    QString kundendatei() const { return ordner + s("/OPDEBIT.DIF"); }
    int journal() { return count(s("SELECT COUNT(*) FROM \"buchungsnachweise\"")); }

    // Runs the hand-over for March 2024 with a fixed clock and recording services instead of a
    // real error dialog and printer. A caller passes its own session when it has to prepare it,
    // for instance with a commit hook; otherwise a fresh one is opened.
    ac::KhkRechnungslaufErgebnis lauf(const std::vector<ac::KhkRechnung>& liste, bool nachweis, db::DataSession* auf = nullptr) {
        ac::KhkRechnungslaufAuftrag a;
        a.rechnungen = liste;
        a.nachweisDrucken = nachweis;
        a.monat = 3;
        a.jahr = 2024;
        a.programmordner = programm;
        a.jetzt = QDateTime(QDate(2024, 3, 8), QTime(10, 0));
        ac::KhkRechnungslaufDienste dienste;
        dienste.fehlerliste = [this](const std::vector<ac::KhkFehler>& f) { fehler = f; };
        // Stands in for the printer: it records the report name, the starting page and the row
        // count of each call.
        dienste.drucker = [this](const QString& bericht, const report::Rows& rows, int nseite) -> std::optional<int> {
            gedruckt.push_back({bericht, nseite, rows.count()});
            // The report whose name ends in 4 carries the month's sums in its fifth column; they
            // are kept for the check that the running proof is not counted.
            if (bericht.endsWith(QLatin1Char('4')))
                for (int r = 0; r < rows.count(); ++r)
                    monatssummen << rows.row(r)[4].asDecimal().toString(2);
            // Each report claims two pages, so the starting pages advance by two: 0, 2, 4, 6, and
            // the next proof begins at 8.
            return 2;
        };
        // Declared outside the if so that the session lives until the run has returned.
        std::unique_ptr<db::DataSession> eigene;
        if (!auf) {
            eigene = session();
            auf = eigene.get();
        }
        return ac::khkRechnungslauf(*auf, a, dienste);
    }
    struct Druck {
        QString bericht;
        int nseite, zeilen;
    };

    QString ordner, programm;
    qint64 kunde = 0;
    std::vector<ac::KhkFehler> fehler;
    // Grows over all runs of one test until the test clears it, as does monatssummen; fehler is
    // replaced by each error list.
    std::vector<Druck> gedruckt;
    QStringList monatssummen;
};

TEST_P(KhkRechnungslauf, TwoDocumentsOfOneNumberBothGoOverAndAClearedTickStaysBehind) {
    const qint64 a = rechnung(13, "R-1", "100.00"), b = rechnung(13, "R-1", "50.00");
    const qint64 andere = insert("adresse", "adr_nid", {{s("adr_cdeb"), s("10002")}, {s("adr_cmatch"), s("Krause")}, {s("adr_cname"), s("Krause")}});
    const qint64 c = rechnung(13, "R-2", "70.00", {{s("auf_nadrid"), andere}});
    // The ids go in unsorted and with a given twice. The list must hold each document once, in the
    // order a, b, c, and must not merge a and b although both are numbered R-1.
    std::vector<ac::KhkRechnung> liste = ac::khkRechnungsliste(*db, {c, b, a, a}, false);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ((std::vector<qint64>{liste[0].nid, liste[1].nid, liste[2].nid}), (std::vector<qint64>{a, b, c}));
    EXPECT_EQ(liste[0].betraege.mwst, d("19.00"));
    EXPECT_EQ(liste[0].betraege.brutto, d("119.00"));
    // Clears the tick of c alone; it stays in the list handed to the run.
    liste[2].buchen = false;

    const ac::KhkRechnungslaufErgebnis e = lauf(liste, false);
    EXPECT_TRUE(e.schliessen);
    EXPECT_EQ(e.gestempelt, (std::vector<qint64>{a, b}));
    const std::vector<QStringList> z = saetze(buchungen());
    ASSERT_EQ(z.size(), 4u);  // two headers, each with its revenue line
    // Records 0 and 2 are the headers of a and b, with the net in field 22. Records 1 and 3 are
    // their revenue lines, with the amount in field 5.
    EXPECT_EQ((QStringList{z[0][0], z[0][3], z[0][22], z[1][0], z[1][5], z[2][22], z[3][5]}),
              (QStringList{s("RAD40"), s("R-1"), s("100,00"), s("RAE40"), s("100,00"), s("50,00"), s("50,00")}));
    // The cleared document's customer still gets its master record.
    const std::vector<QStringList> k = saetze(kundendatei());
    // One record per customer: Becker once, although two documents belong to him, then Krause.
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[1][3], s("Krause"));
    EXPECT_TRUE(gestempelt(a) && gesperrt(a));
    EXPECT_TRUE(gestempelt(b) && gesperrt(b));
    EXPECT_FALSE(gestempelt(c) || gesperrt(c));
    EXPECT_TRUE(gedruckt.empty());  // no proof asked for: no counter, no journal
    EXPECT_EQ(journal(), 0);
    EXPECT_EQ(QDir(programm + s("/dasifibu")).entryList(QDir::Files).size(), 2);  // master copy and bookings backed up
}

TEST_P(KhkRechnungslauf, CancellationReversesTheSignsAndClearsStampAndLock) {
    // Both documents start out locked and stamped, so the checks at the end show that the
    // cancellation really cleared something.
    const qint64 r = rechnung(13, "R-7", "100.00", {{s("auf_lsperre"), true}, {s("auf_tgebucht"), QDateTime(QDate(2024, 2, 1), QTime(9, 0))}});
    const qint64 g = rechnung(51, "G-8", "40.00", {{s("auf_lsperre"), true}, {s("auf_tgebucht"), QDateTime(QDate(2024, 2, 1), QTime(9, 0))}});
    const std::vector<ac::KhkRechnung> liste = ac::khkRechnungsliste(*db, {r, g}, true);
    ASSERT_EQ(liste.size(), 2u);
    // The trailing blanks belong to the expected value: the column is padded to eleven characters,
    // and the booking text below has one more blank before the document number.
    EXPECT_EQ(liste[0].stornoSpalte(), s("Storno     "));
    lauf(liste, false);
    const std::vector<QStringList> z = saetze(buchungen());
    ASSERT_EQ(z.size(), 4u);
    struct Fall {
        const char* was;
        QString ist, soll;
    };
    // The credit note comes first in the file although r was passed first. Signs are the reverse
    // of a normal run: the credit note's 40.00 is positive, and the invoice's 100.00 plus 19.00
    // tax becomes -119.00 gross with a line of -100.00.
    for (const Fall& f : std::vector<Fall>{{"credit note text", z[0][1], s("Storno      GUG-8")},
                                           {"credit note net positive", z[0][22], s("40,00")},
                                           {"credit note line", z[1][5], s("40,00")},
                                           {"invoice text", z[2][1], s("Storno      R-7")},
                                           {"invoice gross negative", z[2][21], s("-119,00")},
                                           {"invoice line", z[3][5], s("-100,00")}})
        EXPECT_EQ(f.ist, f.soll) << f.was;
    for (qint64 id : {r, g})
        EXPECT_FALSE(gestempelt(id) || gesperrt(id)) << id;
}

TEST_P(KhkRechnungslauf, RevenueLinesFollowTheArticlesAndAddUpToTheNet) {
    const qint64 stahl = insert("artikel", "art_nid", {{s("art_erlkto"), s("8410")}});
    const qint64 blech = insert("artikel", "art_nid", {{s("art_erlkto"), s("8420")}});
    // An article without a revenue account has to fall back to the account of the tax rate.
    const qint64 ohneKonto = insert("artikel", "art_nid", {});
    // Fixed price: one line of the rate's code, whatever the positions are.
    const qint64 fest = rechnung(13, "R-1", "500.00");
    // The position is worth 30.00 on account 8410, yet neither that amount nor that account may
    // show up in the result.
    position(fest, "10.00", "3", {{s("adt_nartid2"), stahl}});
    // 600.00 + 300.00 + 100.00 less a 10 % document discount: 900.00; the rest on the largest.
    const qint64 rabatt = rechnung(13, "R-2", "900.00", {{s("auf_lfestpreis"), false}});
    position(rabatt, "200.00", "3", {{s("adt_nartid2"), stahl}});
    position(rabatt, "100.00", "3", {{s("adt_nartid2"), blech}});
    position(rabatt, "50.00", "1", {{s("adt_nartid2"), ohneKonto}});
    position(rabatt, "50.00", "1");  // no article: the rate's code, added into the same line
    position(rabatt, "999.00", "1", {{s("adt_nartid2"), blech}, {s("adt_laktiv"), true}});  // not counted
    // Rounded per position: 3 x 0.335 = 1.005 -> 1.01; a credit note's lines are negative.
    const qint64 gut = rechnung(51, "G-3", "1.01", {{s("auf_lfestpreis"), false}});
    position(gut, "0.335", "3", {{s("adt_nartid2"), blech}});
    // No counted position: one line over the whole net.
    const qint64 leer = rechnung(13, "R-4", "80.00", {{s("auf_lfestpreis"), false}});

    const auto zeilen = ac::khkErloeszeilen(*db, ac::khkRechnungsliste(*db, {fest, rabatt, gut, leer}, false));
    // Turns a document's lines into "account:net" strings so that accounts, amounts and order are
    // compared at once. The lookup with at() throws if the document has no entry.
    const auto text = [&](qint64 id) {
        QStringList out;
        for (const ac::KhkErloes& e : zeilen.at(id))
            out << e.konto + s(":") + e.netto.toString(2);
        return out;
    };
    EXPECT_EQ(text(fest), (QStringList{s("8400:500.00")}));
    // The positions add up to 1000.00 against a net of 900.00. The missing 100.00 is not spread
    // over the lines but taken whole from the largest, so 8410 falls from 600.00 to 500.00 while
    // the other two keep their sums.
    EXPECT_EQ(text(rabatt), (QStringList{s("8400:100.00"), s("8410:500.00"), s("8420:300.00")}));
    EXPECT_EQ(text(gut), (QStringList{s("8420:-1.01")}));
    EXPECT_EQ(text(leer), (QStringList{s("8400:80.00")}));

    // Many documents lying close together are read as one key range; a document inside it that
    // is not in the list is no entry of the list and lends none of its positions.
    std::vector<qint64> viele;
    qint64 draussen = 0;
    // Leaves out one document from the middle, so 39 are in the list and the missing id has listed
    // neighbours on both sides. Each position is worth 2 x 5.00 = 10.00, exactly the net, so no
    // difference has to be evened out.
    for (int i = 0; i < 40; ++i) {
        const qint64 id = rechnung(13, "R-5", "10.00", {{s("auf_lfestpreis"), false}});
        position(id, "5.00", "2", {{s("adt_nartid2"), i % 2 ? stahl : blech}});
        if (i == 20)
            draussen = id;
        else
            viele.push_back(id);
    }
    const std::vector<ac::KhkRechnung> liste = ac::khkRechnungsliste(*db, viele, false);
    EXPECT_EQ(liste.size(), viele.size());
    EXPECT_TRUE(std::none_of(liste.begin(), liste.end(), [&](const ac::KhkRechnung& r) { return r.nid == draussen; }));
    const auto bereich = ac::khkErloeszeilen(*db, liste);
    EXPECT_EQ(bereich.size(), viele.size());
    EXPECT_EQ(bereich.count(draussen), 0u);
    for (qint64 id : viele) {
        // A position lent by another document would show up as a second line or as a different
        // sum.
        ASSERT_EQ(bereich.at(id).size(), 1u) << id;
        EXPECT_EQ(bereich.at(id)[0].netto, d("10.00")) << id;
    }
}

TEST_P(KhkRechnungslauf, ACustomerWithoutUsableDebtorNumberStopsTheRunBeforeAnyFile) {
    // Six digits are refused here, while the five-digit numbers 10001 and 10002 go through in the
    // other tests.
    const qint64 sechs = insert("adresse", "adr_nid", {{s("adr_cdeb"), s("123456")}, {s("adr_cmatch"), s("Sechs")}, {s("adr_cname"), s("Sechs GmbH")}});
    const qint64 a = rechnung(13, "R-1", "100.00"), b = rechnung(13, "R-2", "10.00", {{s("auf_nadrid"), sechs}});
    const ac::KhkRechnungslaufErgebnis e = lauf(ac::khkRechnungsliste(*db, {a, b}, false), true);
    // The dialog has to stay open so that the user can correct the customer.
    EXPECT_FALSE(e.schliessen);
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].fehler, s("keine Debitor-Nr."));
    EXPECT_EQ(fehler[0].name2, s("Sechs GmbH"));  // name1 and name2 of the master record
    EXPECT_FALSE(QFile::exists(buchungen()));
    EXPECT_FALSE(QFile::exists(kundendatei()));
    // Document a has a usable debtor number, but one refused customer holds back the whole run.
    EXPECT_FALSE(gestempelt(a));
    EXPECT_TRUE(gedruckt.empty());
}

TEST_P(KhkRechnungslauf, ProofPagesContinueAndADeclinedProofPrintsTheSamePagesAgain) {
    const qint64 a = rechnung(13, "R-1", "100.00"), b = rechnung(13, "R-2", "50.00"), c = rechnung(13, "R-3", "30.00");
    // Returns the starting pages recorded since the last call and clears the record, so each check
    // sees a single run.
    const auto seiten = [&] {
        std::vector<int> out;
        for (const Druck& dr : gedruckt)
            out.push_back(dr.nseite);
        gedruckt.clear();
        return out;
    };
    // Answers are laid down before the run, in the order in which it asks. This first run finds no
    // earlier booking file, so one answer is enough; the later runs need two.
    messages.answerMessage(frame::ResultYes);  // "Buchungsdatei erstellen ?"
    lauf(ac::khkRechnungsliste(*db, {a}, false), true);
    EXPECT_EQ(messages.shown().back().text, s("Buchungsdatei erstellen ?"));
    EXPECT_EQ(seiten(), (std::vector<int>{0, 2, 4, 6}));
    // Four reports of two pages each: the counter now holds 8, the first page of the next proof.
    EXPECT_EQ(frame::counterValue(*db, ac::kKhkNachweisZaehler), 8);
    EXPECT_EQ(journal(), 1);
    EXPECT_TRUE(gestempelt(a));

    messages.answerMessage(frame::ResultYes);  // the earlier files were read
    messages.answerMessage(frame::ResultNo);   // declined
    const ac::KhkRechnungslaufErgebnis nein = lauf(ac::khkRechnungsliste(*db, {b}, false), true);
    EXPECT_TRUE(nein.schliessen);
    EXPECT_EQ(seiten(), (std::vector<int>{8, 10, 12, 14}));
    // Declining leaves the counter at 8, so the next proof starts on the same page as the declined
    // one.
    EXPECT_EQ(frame::counterValue(*db, ac::kKhkNachweisZaehler), 8);
    EXPECT_EQ(journal(), 1);
    EXPECT_FALSE(gestempelt(b));
    EXPECT_TRUE(saetze(buchungen()).empty());  // the declined run's lines are gone

    EXPECT_FALSE(messages.shownTexts().contains(s("Der Mailversand ist nicht verfügbar.")));  // no address: no mail

    // Drops the sums collected by the first two runs; the check below concerns the last run alone.
    monatssummen.clear();
    // With an address the accounting is told; without the mail subsystem that is said and the
    // stamps stay.
    frame::saveglobsetting(s("emailbuha"), s("buha@example.org"), ac::kDatevSektion);
    messages.answerMessage(frame::ResultYes);  // earlier files
    messages.answerMessage(frame::ResultYes);  // confirmed
    lauf(ac::khkRechnungsliste(*db, {b, c}, false), true);
    EXPECT_TRUE(messages.shownTexts().contains(s("Der Mailversand ist nicht verfügbar.")));
    EXPECT_EQ(seiten(), (std::vector<int>{8, 10, 12, 14}));
    // 8 plus four reports of two pages. The journal grows by one row per document, from 1 to 3.
    EXPECT_EQ(frame::counterValue(*db, ac::kKhkNachweisZaehler), 16);
    EXPECT_EQ(journal(), 3);
    // The month's sum covers the confirmed first run only, not the run being printed.
    EXPECT_EQ(monatssummen, (QStringList{s("100.00")}));
    EXPECT_TRUE(gestempelt(b) && gestempelt(c));
}

TEST_P(KhkRechnungslauf, TheSecondWorkstationIsToldAndWritesNothing) {
    const qint64 a = rechnung(13, "R-1", "100.00");
    auto zweiter = connect();
    frame::JobLock anderer(*zweiter);
    // The other connection holds the lock for as long as the lambda runs, so the whole hand-over
    // takes place while the job is taken. The name must be the one the run itself asks for.
    anderer.runAlone(s("khk-uebergabe"), [&] { lauf(ac::khkRechnungsliste(*db, {a}, false), true); });
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().title, s("Sperre"));
    EXPECT_FALSE(QFile::exists(buchungen()));
    EXPECT_FALSE(gestempelt(a));
    EXPECT_TRUE(gedruckt.empty());
}

TEST_P(KhkRechnungslauf, AFailingStampLeavesNoStampNoJournalAndNoLinesOfTheRun) {
    const qint64 a = rechnung(13, "R-1", "100.00"), b = rechnung(13, "R-2", "50.00");
    {
        // Leaves an empty booking file behind, so the run asks about earlier files and the first
        // of the two answers is used up. The block closes the file before the run touches it.
        QFile alt(buchungen());
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    }
    auto sitzung = session();
    // Only b is refused. Document a could be stamped on its own, so its missing stamp shows that
    // the stamps are written together.
    KhkLaufScheitern scheitern(b);
    sitzung->pipeline().add(&scheitern);
    messages.answerMessage(frame::ResultYes);  // earlier files
    messages.answerMessage(frame::ResultYes);  // proof confirmed
    lauf(ac::khkRechnungsliste(*db, {a, b}, false), true, sitzung.get());
    // The hook is destroyed before the session, being declared after it, so it must leave the
    // pipeline first.
    sitzung->pipeline().remove(&scheitern);
    EXPECT_FALSE(gestempelt(a));
    EXPECT_FALSE(gestempelt(b));
    EXPECT_EQ(journal(), 0);
    // The proof was printed and confirmed, yet the page counter may not advance when the stamps
    // fail.
    EXPECT_EQ(frame::counterValue(*db, ac::kKhkNachweisZaehler), 0);
    EXPECT_TRUE(saetze(buchungen()).empty());
    EXPECT_TRUE(messages.shownTexts().contains(s("Die Vorgänge konnten nicht als gebucht markiert werden. Es wurde nichts übergeben.")));
}

// Runs every test above once for each database engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, KhkRechnungslauf, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
