/*
 * Exercises the operations that change many selected records in one go, from invoice runs and
 * maintenance positions to IBANs, postal blocks and stocktaking. A test inserts its records,
 * queues the answers to the dialogs, calls the operation with lauf() and the selected ids, and
 * compares the returned count with the rows and the last message shown. Dialogs that are more than
 * a question or an input come in as callbacks, and the takeover of a document is replaced by a
 * function registered as the posueber subsystem. That registration outlives a test body, so
 * TearDown takes it out again.
 */
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/dialogs/StopQuestion.h"
#include "frame/nav/Bezahlt.h"
#include "frame/nav/Subsystems.h"
#include "schema/Registry.h"
#include "tests/stock/StockFixture.h"
#include "tests/stock/StockTables.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "navigator/entries/Massen.h"
#include "navigator/entries/MassenDienste.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
namespace E = mivo::navigator::entries;

namespace {

// Reads the literal as UTF-8, which the umlauts and typographic quotes in the expected texts need.
QString s(const char* t) { return QString::fromUtf8(t); }

// gtest builds a new fixture object for each test and engine, so neither rows nor queued answers
// carry over from one test to the next.
class MassenTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The tables have to exist before the person row and the stock helper use them, and the
    // context receives its database pointer once the connection is open.
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createStockTables(*db);
        test::createSchemaTables(*db, {"kategorien", "katzuordnung", "person", "adresse", "journal", "bankvbg", "anschrift", "anrede",
                                       "inventur", "invdetails", "sperren", "ntabelle", "nummern"});
        db->setCatalog(&schema::Registry::instance());
        context = std::make_unique<frame::ScopedAppContext>();
        // The context gets a plain pointer and does not own the connection, so it has to be gone
        // before db is.
        context->context().tenant.database = db.get();
        context->context().user.nuserlogin = kUser;
        db->exec(s("INSERT INTO person (per_nid, per_cname) VALUES (?, ?)"), {kUser, s("Eva")});
        stock = std::make_unique<test::StockFixture>(*db);
    }
    // Releases in the reverse order of SetUp, so that the users of the connection go before the
    // connection and the connection before its scratch database.
    void TearDown() override {
        // The registered functions hold references to local variables of the test body, which no
        // longer exist at this point. An empty function replaces them.
        nav::registerSubsystem(s("posueber"), {});
        stock.reset();
        context.reset();
        db.reset();
        scratch.reset();
    }
    // Looks the key column up in the schema registry, so callers name the table and its values and
    // get the new key back.
    qint64 insert(const char* table, const QVariantMap& values) {
        const QString t = s(table);
        return test::insertKeyedRow(*db, t, schema::Registry::instance().table(t)->keyField, values);
    }
    // A query without a value, such as a sum over no rows, counts as 0 because an empty QVariant
    // converts to 0.
    qint64 zahl(const QString& sql, const QVariantList& p = {}) { return db->scalar(sql, p).toLongLong(); }
    E::Massenlauf lauf() { return E::Massenlauf{*db, kUser, {}}; }
    // Creates documents of one status, numbered B-0, B-1 and so on, and returns their ids in the
    // order of creation.
    std::vector<qint64> belege(int art, int anzahl) {
        std::vector<qint64> ids;
        for (int i = 0; i < anzahl; ++i)
            ids.push_back(insert("auftrag", {{s("auf_nstatus"), art}, {s("auf_cfaufnr"), s("B-%1").arg(i)}}));
        return ids;
    }

    static constexpr int kUser = 7;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<test::StockFixture> stock;
    frame::ScriptedMessageService messages;
    // Takes the list file of the IBAN run and is removed together with the fixture.
    QTemporaryDir folder;
};

TEST_P(MassenTest, InvoiceRunRefusesNinetyOneBeforeCreatingAnythingAndTakesNinety) {
    std::vector<qint64> uebernommen;
    // Runs once per document and checks what is handed over each time. The new ids it answers with
    // go from 1001 for the first document to 1090 for the ninetieth.
    nav::registerSubsystem(s("posueber"), [&](const QVariantMap& a, QVariantMap& antwort) {
        EXPECT_EQ(a.value(s("typ")).toInt(), 13);
        EXPECT_TRUE(a.value(s("lpos")).toBool());
        EXPECT_TRUE(a.value(s("lnoshow")).toBool());
        EXPECT_EQ(a.value(s("ddatum")).toDate(), QDate(2026, 1, 5));
        EXPECT_EQ(a.value(s("dbuch")).toDate(), QDate(2026, 1, 6));
        EXPECT_EQ(a.value(s("mvortext")).toString(), s("Wie vereinbart"));
        uebernommen.push_back(a.value(s("id")).toLongLong());
        antwort.insert(s("nauftrag"), 1000 + qint64(uebernommen.size()));
        return true;
    });
    E::RechnungslaufDialoge d;
    // Two different dates, so that a mix-up shows: the first has to arrive as ddatum, the second
    // as dbuch.
    d.zeitraum2 = [] { return std::pair{QDate(2026, 1, 5), QDate(2026, 1, 6)}; };
    d.vortext = [](const QString& caption) {
        EXPECT_EQ(caption, s("Vortext für Rechnungen"));
        return std::optional<QString>(s("Wie vereinbart"));
    };
    const std::vector<qint64> alle = belege(53, 91);
    // One document above the limit refuses the whole selection. The empty takeover list proves
    // that the check comes before the first invoice and not after the ninetieth.
    EXPECT_EQ(E::rechnungenErstellen(lauf(), 53, alle, d), 0);
    EXPECT_TRUE(uebernommen.empty());
    EXPECT_EQ(messages.shown().back().text, s("Es können maximal 90 Datensätze ausgewählt werden!"));
    EXPECT_EQ(messages.shown().back().title, s("Tessavorn"));
    // The first 90 of the same ids go through, so the number alone made the difference. Comparing
    // the lists afterwards also fixes the order.
    const std::vector<qint64> neunzig(alle.begin(), alle.begin() + 90);
    EXPECT_EQ(E::rechnungenErstellen(lauf(), 53, neunzig, d), 90);
    EXPECT_EQ(uebernommen, neunzig);
}

TEST_P(MassenTest, InvoiceRunStopsAtEscapeOnlyWhenTheUserSaysYes) {
    int aufrufe = 0;
    nav::registerSubsystem(s("posueber"), [&](const QVariantMap&, QVariantMap& antwort) {
        antwort.insert(s("nauftrag"), ++aufrufe);
        return true;
    });
    E::RechnungslaufDialoge d;
    d.zeitraum2 = [] { return std::pair{QDate(2026, 1, 5), QDate(2026, 1, 5)}; };
    // Esc before the 2nd and the 3rd document, as the run window asks it.
    frame::StopFlag lstop;
    // Called before each document with the number already done. With 0 the run just goes on, with
    // 1 the question is answered No, with 2 it is answered Yes; lstop is then set and the returned
    // false ends the run.
    d.weiter = [&](int done, int) {
        if (done == 1 || done == 2)
            frame::stopit(lstop);
        return !lstop;
    };
    messages.answerMessage(frame::ResultNo);   // go on at the first Esc
    messages.answerMessage(frame::ResultYes);  // stop at the second
    // Two of the five documents are created before the second Esc, and they count although the run
    // was stopped.
    EXPECT_EQ(E::rechnungenErstellen(lauf(), 14, belege(14, 5), d), 2);
    EXPECT_TRUE(messages.shownTexts().contains(s("Vorgang gestoppt")));
}

TEST_P(MassenTest, MaintenancePositionsAreAddedOnceNumberedOnFromTheHighest) {
    const qint64 leer = belege(11, 1).front();
    const qint64 mit = belege(11, 1).front();
    // The highest number is 007 with a gap below it. New positions go on at 008 and leave the gap
    // alone.
    insert("auftragdetail", {{s("adt_naufid"), mit}, {s("adt_npos"), s("007")}, {s("adt_cprodukt"), s("Blech")}});
    // The blank at the end is part of the case: the position must still be recognised as the
    // maintenance position for 2026 and not be added again.
    insert("auftragdetail", {{s("adt_naufid"), mit}, {s("adt_npos"), s("003")}, {s("adt_cprodukt"), s("2026 Wartung ")}});
    messages.answerInput(s("2026"));
    // Three positions for the empty order and the two still lacking in the other make 5.
    EXPECT_EQ(E::wartungspositionen(lauf(), {leer, mit}), 5);
    // Some engines pad text columns with blanks, so both values are trimmed. Sorting by adt_npos
    // as text gives the numeric order because the numbers have leading zeros.
    const auto positionen = [&](qint64 auftrag) {
        QSqlQuery q = db->exec(s("SELECT adt_npos, adt_cprodukt FROM auftragdetail WHERE adt_naufid = ? ORDER BY adt_npos"), {auftrag});
        QStringList out;
        while (q.next())
            out << q.value(0).toString().trimmed() + s(" ") + q.value(1).toString().trimmed();
        return out;
    };
    EXPECT_EQ(positionen(leer), (QStringList{s("001 2026 Wartung"), s("002 2026 Fehlerbehebung"), s("003 2026 Entwicklung")}));
    EXPECT_EQ(positionen(mit),
              (QStringList{s("003 2026 Wartung"), s("007 Blech"), s("008 2026 Fehlerbehebung"), s("009 2026 Entwicklung")}));
    messages.answerInput(s("2026"));
    EXPECT_EQ(E::wartungspositionen(lauf(), {leer, mit}), 0);
    // Three positions in one order and four in the other; the second run found all of them and
    // added none.
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM auftragdetail")), 7);
    // An input that is not a year must end the operation without writing, so the count stays at 7.
    messages.answerInput(s("zwanzig"));
    EXPECT_EQ(E::wartungspositionen(lauf(), {leer}), 0);
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM auftragdetail")), 7);
}

TEST_P(MassenTest, PaidIsSetAndJournalledOnceHoweverOftenItIsAsked) {
    // bezahltSetzen reaches the code under test through services, so they have to be registered
    // first.
    E::registerMassenServices();
    const std::vector<qint64> r = belege(13, 2);
    messages.answerMessage(frame::ResultYes);
    // The first invoice is in the selection twice but counts once, hence 2 and not 3.
    EXPECT_EQ(nav::bezahltSetzen(13, {r[0], r[1], r[0]}), 2);
    messages.answerMessage(frame::ResultYes);
    // Setting an invoice paid that is paid already must not write a second journal row; the loop
    // below expects exactly one for each.
    nav::bezahltSetzen(13, {r[0]});
    for (const qint64 id : r) {
        EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM auftrag WHERE auf_nid = ? AND auf_lber = %1").arg(db->trueLiteral()), {id}), 1);
        EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM journal WHERE jou_naufid = ?"), {id}), 1) << id;
    }
    // The services are registered outside the fixture, so they are taken out here for the tests
    // that follow.
    nav::setBezahltDienst(13, {});
    nav::setBezahltDienst(51, {});
}

TEST_P(MassenTest, DunningLevelTakesWholeNumbersOnly) {
    const std::vector<qint64> r = belege(13, 2);
    // Sums over all orders, which here are the two invoices: level 2 on both gives 4.
    const auto stufen = [&] { return zahl(s("SELECT SUM(auf_nmahn) FROM auftrag")); };
    struct Fall {
        const char* eingabe;
        int geaendert;
        qint64 summe;
    };
    // The cases build on each other. "2" brings the sum to 4, "zwei" and the empty input leave it
    // there, " 0 " is accepted despite its blanks and brings it to 0, and "1,5" changes nothing.
    for (const Fall& f : {Fall{"2", 2, 4}, Fall{"zwei", 0, 4}, Fall{"", 0, 4}, Fall{" 0 ", 2, 0}, Fall{"1,5", 0, 0}}) {
        messages.answerInput(s(f.eingabe));
        EXPECT_EQ(E::mahnstufeAendern(lauf(), r), f.geaendert) << f.eingabe;
        EXPECT_EQ(stufen(), f.summe) << f.eingabe;
    }
    EXPECT_TRUE(messages.shownTexts().contains(s("„zwei“ ist keine Mahnstufe. Bitte geben Sie eine ganze Zahl ein; es wurde nichts geändert.")));
}

TEST_P(MassenTest, ReleaseForInvoicingAsksOnceAndSetsEveryMarkedNote) {
    // The third note is not passed to any call. The final count of 2 therefore also shows that an
    // unmarked note stays unreleased.
    const std::vector<qint64> l = belege(14, 3);
    const auto frei = [&] { return zahl(s("SELECT COUNT(*) FROM auftrag WHERE auf_lfrei = %1").arg(db->trueLiteral())); };
    // With No the call returns 0 and no note is released, so the question comes before the first
    // write.
    messages.answerMessage(frame::ResultNo);
    EXPECT_EQ(E::lieferscheineFreigeben(lauf(), {l[0], l[1]}), 0);
    EXPECT_EQ(frei(), 0);
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(E::lieferscheineFreigeben(lauf(), {l[0], l[1]}), 2);
    EXPECT_EQ(messages.shown().back().text, s("Wirklich 2 Lieferscheine für die Rechnungserstellung freigeben ?"));
    EXPECT_EQ(frei(), 2);
}

TEST_P(MassenTest, LockingFindsTheYearAnywhereAndLocksOnlyTheTickedRows) {
    const qint64 a = insert("auftrag", {{s("auf_nstatus"), 11}, {s("auf_cbetreff"), s("Wartungsvertrag")}});
    const qint64 p1 = insert("auftragdetail", {{s("adt_naufid"), a}, {s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("2025 Wartung")}});
    // The year is found in the middle of another number as well: 120251 contains 2025. The
    // position for 2024 below must not be found.
    const qint64 p2 = insert("auftragdetail", {{s("adt_naufid"), a}, {s("adt_npos"), s("002")}, {s("adt_cprodukt"), s("Nr. 120251")}});
    insert("auftragdetail", {{s("adt_naufid"), a}, {s("adt_npos"), s("003")}, {s("adt_cprodukt"), s("2024 Wartung")}});
    // This position already has an adtzusatz row, which the lock has to update, whereas p1 has
    // none and needs a new one.
    insert("adtzusatz", {{s("adz_nadtid"), p2}});
    std::vector<E::ErgebnisZeile> gezeigt;
    const auto liste = [&](std::vector<E::ErgebnisZeile>& z) {
        // Copied before the first row is unticked, so the checks see the list as it was offered.
        // Returning true confirms what is still ticked.
        gezeigt = z;
        z[0].auswahl = false;
        return true;
    };
    messages.answerInput(s("2025"));
    EXPECT_EQ(E::positionenSperren(lauf(), {a}, liste), 1);
    // Checked with ASSERT because the lines below index into the list.
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[0].auftrag, s("Wartungsvertrag"));
    EXPECT_EQ(gezeigt[1].bezeichnung, s("Nr. 120251"));
    EXPECT_EQ(messages.shownTexts().last(), s("Es wurde 1 Position als gesperrt gekennzeichnet!"));
    const auto gesperrt = [&](qint64 p) {
        return zahl(s("SELECT COUNT(*) FROM adtzusatz WHERE adz_nadtid = ? AND adz_lgesperrt = %1").arg(db->trueLiteral()), {p});
    };
    EXPECT_EQ(gesperrt(p1), 0);
    EXPECT_EQ(gesperrt(p2), 1);
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM adtzusatz WHERE adz_nadtid = ?"), {p2}), 1);  // the existing row, not a second
    messages.answerInput(s("2025"));
    // Returning false cancels the list, and nothing is locked even though both rows were ticked.
    EXPECT_EQ(E::positionenSperren(lauf(), {a}, [](std::vector<E::ErgebnisZeile>&) { return false; }), 0);
    messages.answerInput(s("2025"));
    // With both rows left ticked the message counts 2, although p2 was locked before: a position
    // that is already locked is offered and counted again.
    E::positionenSperren(lauf(), {a}, [](std::vector<E::ErgebnisZeile>&) { return true; });
    EXPECT_EQ(messages.shownTexts().last(), s("Es wurden 2 Positionen als gesperrt gekennzeichnet!"));
    EXPECT_EQ(gesperrt(p1), 1);
}

TEST_P(MassenTest, IbanIsComputedForConnectionsWithoutOneAndListed) {
    // A German IBAN is DE, two check digits, eight digits of bank code and ten digits of account:
    // DE, 89, 37040044, 0532013000.
    EXPECT_EQ(E::iban(s("0532013000"), 37040044), s("DE89370400440532013000"));
    // The account has nine digits here and is filled up with a leading zero to ten, which gives
    // the same IBAN as above.
    EXPECT_EQ(E::iban(s("532013000"), 37040044), s("DE89370400440532013000"));
    // An account number with anything but digits in it gives an empty result instead of an IBAN.
    EXPECT_EQ(E::iban(s("12-34"), 37040044), QString());
    const qint64 adr = insert("adresse", {{s("adr_cmatch"), s("MUELLER")}});
    const qint64 offen = insert("bankvbg", {{s("ban_nadrid"), adr}, {s("ban_ckonto"), s("532013000")}, {s("ban_nblz"), 37040044}});
    // An IBAN that is already there must be kept as it is, even if it differs from what the
    // calculation would give.
    const qint64 fertig = insert("bankvbg", {{s("ban_nadrid"), adr}, {s("ban_ckonto"), s("1")}, {s("ban_nblz"), 37040044},
                                             {s("ban_ciban"), s("DE00KEEP")}});
    const E::IbanErgebnis e = E::ibanBerechnen(lauf(), {adr}, folder.path());
    EXPECT_EQ(e.gefuellt, 1);
    EXPECT_EQ(db->scalar(s("SELECT ban_ciban FROM bankvbg WHERE ban_nid = ?"), {offen}).toString().trimmed(), s("DE89370400440532013000"));
    EXPECT_EQ(db->scalar(s("SELECT ban_ciban FROM bankvbg WHERE ban_nid = ?"), {fertig}).toString().trimmed(), s("DE00KEEP"));
    EXPECT_TRUE(QFile::exists(e.datei)) << e.datei.toStdString();
    EXPECT_EQ(messages.shownTexts().last(), s("Die Iban wurde für 1 Bankverbindung berechnet!"));
    // The first run filled the one open connection, so the second finds none. It then writes no
    // list file and returns an empty name.
    const E::IbanErgebnis nochmal = E::ibanBerechnen(lauf(), {adr}, folder.path());
    EXPECT_EQ(nochmal.gefuellt, 0);
    EXPECT_TRUE(nochmal.datei.isEmpty());
    EXPECT_EQ(messages.shownTexts().last(), s("Die Iban wurde für 0 Bankverbindungen berechnet!"));
}

TEST_P(MassenTest, PostalBlocksReportTheAddressesGenerated) {
    const qint64 a = insert("adresse", {{s("adr_cname"), s("Blech GmbH")}, {s("adr_cort"), s("Köln")}, {s("adr_cplz"), s("50667")}});
    const qint64 b = insert("adresse", {{s("adr_cname"), s("Rohr AG")}});
    // This address already has a postal block, so its text has to be replaced in place. Address a
    // has none and gets a new row.
    insert("anschrift", {{s("ans_nadrid"), b}, {s("ans_nstans"), 0}, {s("ans_mans"), s("alt")}});
    messages.answerMessage(frame::ResultYes);
    // The id 999999 belongs to no address. The question counts the 3 selected ids, the result the
    // 2 addresses actually found.
    EXPECT_EQ(E::anschriftenGenerieren(lauf(), {a, b, 999999}), 2);
    // The question is the last dialog but one, because the closing report follows it.
    EXPECT_EQ(messages.shown()[messages.shown().size() - 2].text, s("Möchten Sie wirklich die Anschrift von 3 Adressen neu generieren lassen?"));
    EXPECT_EQ(messages.shownTexts().last(), s("Die Anschrift wurde bei 2 Adressen neu generiert!"));
    EXPECT_TRUE(db->scalar(s("SELECT ans_mans FROM anschrift WHERE ans_nadrid = ?"), {a}).toString().contains(s("Blech GmbH")));
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM anschrift WHERE ans_nadrid = ?"), {b}), 1);
    EXPECT_NE(db->scalar(s("SELECT ans_mans FROM anschrift WHERE ans_nadrid = ?"), {b}).toString(), s("alt"));
}

TEST_P(MassenTest, StockPartFlagFollowsTheAnswer) {
    const qint64 art = stock->article(s("Blech"));
    // Cancel sets the flag just as Yes does; No alone clears it. With No last, the flag is on
    // beforehand and the change can be seen.
    for (const auto& [antwort, flag] : {std::pair{frame::ResultYes, true}, std::pair{frame::ResultCancel, true}, std::pair{frame::ResultNo, false}}) {
        messages.answerMessage(antwort);
        E::lagerteilSetzen(lauf(), {art});
        EXPECT_EQ(db->scalar(s("SELECT art_llager FROM artikel WHERE art_nid = ?"), {art}).toBool(), flag) << antwort;
    }
}

// Stocktaking: the old stock leaves by movements, the counted lines arrive by movements, and
// a refused line leaves everything as it was.
TEST_P(MassenTest, StocktakingPostsClearingAndCountInOneTransaction) {
    const qint64 platz = stock->place(s("Halle"), true);
    const qint64 art = stock->article(s("Blech"));
    const qint64 alt = stock->parcel(art, platz, "7");
    const qint64 inv = insert("inventur", {{s("inv_njahr"), 2025}, {s("inv_ddatum"), QDate(2025, 12, 31)}});
    insert("invdetails", {{s("ind_ninvid"), inv}, {s("ind_nartid"), art}, {s("ind_nplid"), platz}, {s("ind_nmenge"), 5},
                          {s("ind_npreis"), s("2.5")}});
    // Counts all movements whether marked or not, so a booking that was merely marked as deleted
    // would show too.
    const auto bewegungen = [&] { return zahl(s("SELECT COUNT(*) FROM lagerbewegungen")); };
    const auto bestand = [&] { return db->scalar(s("SELECT art_nbestand FROM artikel WHERE art_nid = ?"), {art}).toDouble(); };

    // A line of an article that does not exist: nothing cleared, nothing posted.
    const qint64 falsch = insert("invdetails", {{s("ind_ninvid"), inv}, {s("ind_nartid"), 0}, {s("ind_nplid"), platz}, {s("ind_nmenge"), 1}});
    // The good line of 5 pieces stands beside the bad one. Neither it nor the clearing of the old
    // 7 may remain, as the whole transfer is one transaction.
    messages.answerInput(2025);
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(E::inventurUebernehmen(lauf()), 0);
    EXPECT_EQ(bewegungen(), 0);
    EXPECT_EQ(stock->stock(alt), test::dec("7"));
    // Takes the bad line out of the table for good, so that the second run meets the valid line
    // alone.
    db->exec(s("DELETE FROM invdetails WHERE ind_nid = ?"), {falsch});

    messages.answerInput(2025);
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(E::inventurUebernehmen(lauf()), 1);
    // The first movement takes out the 7 old pieces, the second brings in the 5 counted ones, and
    // the article ends at 5, not at 12.
    EXPECT_EQ(bewegungen(), 2);  // the old parcel's issue and the count's receipt
    EXPECT_DOUBLE_EQ(bestand(), 5);
    // The issue has to name the old parcel, so that its emptying is explained by a movement.
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM lagerbewegungen WHERE lag_nmenge < 0 AND lag_nalaid = ?"), {alt}), 1);
    EXPECT_EQ(messages.shownTexts().last(), s("Fertig"));

    messages.answerInput(2024);
    // For a year without sheets the run ends after the input. No answer is queued, because the
    // question about clearing is not reached.
    EXPECT_EQ(E::inventurUebernehmen(lauf()), 0);
    EXPECT_EQ(messages.shownTexts().last(), s("Keine Inventurdaten für dieses Jahr"));
}

// The sheets of a year already transferred are not counted into stock a second time unless the
// user says so: No ends before anything is asked or posted, Yes goes on as the first time.
TEST_P(MassenTest, AStocktakingTransferredBeforeIsOnlyTakenAgainOnYes) {
    const qint64 platz = stock->place(s("Halle"), true);
    const qint64 art = stock->article(s("Blech"));
    stock->parcel(art, platz, "7");
    const qint64 inv = insert("inventur", {{s("inv_njahr"), 2025}, {s("inv_ddatum"), QDate(2025, 12, 31)}});
    insert("invdetails", {{s("ind_ninvid"), inv}, {s("ind_nartid"), art}, {s("ind_nplid"), platz}, {s("ind_nmenge"), 5}});
    const auto bestand = [&] { return db->scalar(s("SELECT art_nbestand FROM artikel WHERE art_nid = ?"), {art}).toDouble(); };
    // The text carries the year that was entered and is compared as a whole, so a change of
    // wording or line breaks in the program has to be made here too.
    const QString frage = s("Die Inventur 2025 wurde bereits übernommen. Soll sie noch einmal übernommen werden?\n\n"
                            "Ohne Löschen der bisherigen Bestände kommen die gezählten Mengen dann ein zweites Mal in den Bestand.");

    messages.answerInput(2025);
    // Without clearing, the counted 5 are added to the 7 in stock, which gives 12.
    messages.answerMessage(frame::ResultNo);  // keep the old stock
    EXPECT_EQ(E::inventurUebernehmen(lauf()), 1);
    EXPECT_FALSE(messages.shownTexts().contains(frage)) << "the first transfer is not asked about";
    EXPECT_DOUBLE_EQ(bestand(), 12);

    // Taken after the first transfer, so that the refused repeat can be shown to add no movement
    // at all.
    const qint64 bewegungen = zahl(s("SELECT COUNT(*) FROM lagerbewegungen"));
    messages.answerInput(2025);
    // This No answers the question about repeating. The clearing question must not follow, since
    // no answer is queued for it.
    messages.answerMessage(frame::ResultNo);  // not again
    EXPECT_EQ(E::inventurUebernehmen(lauf()), 0);
    EXPECT_EQ(messages.shownTexts().last(), frage);
    EXPECT_EQ(messages.shown().back().title, s("Inventur"));
    EXPECT_DOUBLE_EQ(bestand(), 12);
    EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM lagerbewegungen")), bewegungen);

    messages.answerInput(2025);
    // The question about repeating comes before the one about clearing, so the order of these two
    // answers matters.
    messages.answerMessage(frame::ResultYes);  // again
    messages.answerMessage(frame::ResultYes);  // this time clearing the counted articles first
    // All 12 pieces are cleared and the 5 counted ones posted, so the stock ends at 5. Without the
    // clearing it would have been 17.
    EXPECT_EQ(E::inventurUebernehmen(lauf()), 1);
    EXPECT_DOUBLE_EQ(bestand(), 5) << "the counted quantity once, the old stock gone";
}

// Runs every test above once for each engine that engines() returns, with the engine's name in the
// test name.
INSTANTIATE_TEST_SUITE_P(Engines, MassenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
