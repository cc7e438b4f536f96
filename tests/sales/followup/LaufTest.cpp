/*
 * Runs whole take-overs of one sales document into another against a database, once per configured
 * engine, and checks the rows they leave behind. A test writes its source documents, queues the
 * answers for the message boxes, then starts a take-over, adjusts the offered rows or options and
 * confirms it. It then reads source and target back by column, so links, amounts, marks and
 * counters are checked as stored. The answers have to be queued before the run that asks for them,
 * in the order of its questions. Services and global settings are set for the process as a whole,
 * so a test that needs other ones sets them before the run. Some tests skip the dialog and call
 * the recomputation of delivered and invoiced quantities directly.
 */
#include "tests/sales/followup/TakeOverTenant.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/CommitPipeline.h"
#include "sales/followup/PosPruefen.h"
#include "sales/followup/Regeln.h"

#include <QSqlQuery>
#include <map>

namespace mivo::test {
namespace {

using sales::followup::Aufruf;
using sales::followup::Ergebnis;
using sales::followup::TakeOver;
using sales::followup::Zeile;

// Fixture of all the tests here. It adds the one-call take-over and a reader for the position
// numbers to what the base fixture offers for writing and reading documents.
class Lauf : public TakeOverTenant {
protected:
    // Dialog, every row as offered, then OK.
    Ergebnis uebernehmen(qint64 quelle, int ziel, const std::function<void(TakeOver&)>& vorOk = {}, db::Database* auf = nullptr) {
        // Runs on the fixture's connection unless the caller passes another one. The TakeOver
        // lives for this one call, so each call starts from what the database holds at that
        // moment.
        TakeOver t(auf ? *auf : *db);
        Aufruf a;
        a.nid = quelle;
        a.nstatus = ziel;
        // The document date is fixed, so a result that depends on it does not change with the day
        // of the run. What is stamped with the current day has to be compared with that day
        // instead.
        a.ddatum = QDate(2026, 3, 10);
        // An ASSERT macro returns without a value and so does not compile in a function that
        // returns an Ergebnis. A failed start is therefore recorded here and the run still goes on
        // to ok().
        EXPECT_TRUE(t.starten(a));
        // An empty std::function tests as false, and calling one would throw. The callback runs
        // after the rows are loaded and before they are confirmed, the one point where ticks and
        // quantities can be changed.
        if (vorOk)
            vorOk(t);
        // The result is returned unchecked, because several tests expect a refusal. Each caller
        // tests ok itself before it relies on nauftrag or nummer.
        return t.ok();
    }
    // Collects the position numbers in the order positionen() yields them, so a comparison covers
    // the order as well as the values. The parameter hides the fixture's auf() inside this method.
    QStringList nummern(qint64 auf) {
        QStringList out;
        for (const auto& [nr, id] : positionen(auf))
            out << nr;
        return out;
    }
};

TEST_P(Lauf, PositionNumbersByStep) {
    const qint64 angebot = beleg(10, "AN-1");
    position(angebot, "001", "1");
    const qint64 p5 = position(angebot, "005", "1");
    // Parents are linked by id in adt_nadtid, not by their number alone, so each level needs the
    // id of the one above and has to be inserted after it.
    const qint64 p51 = position(angebot, "005.001", "1", {{s("adt_nadtid"), p5}});
    position(angebot, "005.001.001", "1", {{s("adt_nadtid"), p51}});
    const struct {
        int schritt;
        bool beibehalten;
        const char* erwartet;
    } faelle[] = {{1, false, "001 002 002.001 002.001.001"},
                  {10, false, "0010 0020 0020.001 0020.001.001"},
                  {1, true, "001 005 005.001 005.001.001"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        // The step belongs to the customer's address, while keeping the numbers is a setting. Both
        // are set anew in each round, so no case inherits the choice of the one before.
        db->exec(s("UPDATE adresse SET adr_nschritte = ? WHERE adr_nid = ?"), {f.schritt, kunde});
        frame::savesetting(s("posnummern"), f.beibehalten ? s("1") : s("0"));
        // One answer is queued per round because each round runs one take-over. The answer No
        // leaves the offer open for the next round.
        messages.answerMessage(frame::ResultNo);  // "Ist das Angebot damit erledigt?"
        const Ergebnis e = uebernehmen(angebot, 11);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(nummern(e.nauftrag).join(u' '), s(f.erwartet));
    }
    // A counter past the width takes the next width.
    EXPECT_EQ(sales::followup::obereNummer(1000, 1), s("1000"));
    // Step 10 numbers with four digits, so 20 is padded to 0020, while 10000 no longer fits and is
    // written in full instead of being cut.
    EXPECT_EQ(sales::followup::obereNummer(10000, 10), s("10000"));
    EXPECT_EQ(sales::followup::obereNummer(20, 10), s("0020"));
}

// Follows one position from order to delivery note to invoice. The invoice position names its
// direct source in adt_nadtid3 and takes over the link to the order position in adt_nadtid2, so
// both earlier documents can be recomputed from it.
TEST_P(Lauf, LinksAlongTheChain) {
    const qint64 auftrag = beleg(11, "A-7");
    const qint64 op = position(auftrag, "001", "5");
    const qint64 ls = beleg(14, "LS-7", {{s("auf_ndach"), auftrag}, {s("auf_mgrusst"), s("Mit Gruß")}});
    const qint64 lp = position(ls, "001", "5", {{s("adt_nadtid2"), op}});
    messages.answerMessage(frame::ResultYes);  // "Ist der Lieferschein damit erledigt?"
    const Ergebnis e = uebernehmen(ls, 13);
    ASSERT_TRUE(e.ok);
    const qint64 rp = positionen(e.nauftrag).front().second;
    EXPECT_EQ(adt(rp, "adt_nadtid3").toLongLong(), lp);
    EXPECT_EQ(adt(rp, "adt_nadtid2").toLongLong(), op);
    EXPECT_EQ(adt(rp, "adt_ncpyid").toLongLong(), lp);
    EXPECT_EQ(adt(rp, "adt_crnr").toString().trimmed(), s("LS-7/001"));
    // The link is also kept as a row of its own, which carries the kind of the source document,
    // here 14 for the delivery note.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM poszuordnung WHERE poz_nposid = ? AND poz_nposid2 = ? AND poz_nstatus = 14"), {rp, lp}), 1);
    EXPECT_TRUE(logical(auf(ls, "auf_lber")));
    // The recomputation: the delivery note's position is invoiced, the order's position delivered.
    EXPECT_EQ(amount("auftragdetail", "adt_nberechnet", "adt_nid", lp, 3), s("5.000"));
    // The order position was inserted without a delivered quantity being passed. The 5 comes from
    // the recomputation, which reaches the order through the delivery note although the invoice
    // was made from the note.
    EXPECT_EQ(amount("auftragdetail", "adt_ngeliefert", "adt_nid", op, 3), s("5.000"));
    // Five pieces come to 50.00, so the header's value is summed from the positions that were
    // taken.
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", e.nauftrag), s("50.00"));
    EXPECT_EQ(auf(e.nauftrag, "auf_mvort").toString(), s("Text 1 txt_lreg"));
    EXPECT_EQ(auf(e.nauftrag, "auf_mendt").toString(), s("Text 2 txt_lreg"));
    EXPECT_EQ(auf(e.nauftrag, "auf_mpreist").toString(), s("Text 8 txt_lreg"));  // empty: the standard text
    EXPECT_EQ(auf(e.nauftrag, "auf_mgrusst").toString(), s("Mit Gruß"));       // filled: kept
    EXPECT_EQ(auf(e.nauftrag, "auf_crnr").toString().trimmed(), s("LS-7"));

    // Invoicing the invoice cancels it: kind 6, negated quantity, no new link, a link row of kind 13.
    messages.answerMessage(frame::ResultYes);  // "Ist die Rechnung damit erledigt ?"
    // The target kind 13 is the same as in the run before. What turns the result into a
    // cancellation is that the source is an invoice itself.
    const Ergebnis storno = uebernehmen(e.nauftrag, 13);
    ASSERT_TRUE(storno.ok);
    const qint64 sp = positionen(storno.nauftrag).front().second;
    EXPECT_EQ(auf(storno.nauftrag, "auf_nrgtyp").toInt(), 6);
    // The sign is turned on the quantity: 5 pieces invoiced become -5 on the cancellation.
    EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", sp, 3), s("-5.000"));
    EXPECT_EQ(adt(sp, "adt_nadtid4").toLongLong(), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM poszuordnung WHERE poz_nposid = ? AND poz_nstatus = 13"), {sp}), 1);
    EXPECT_TRUE(logical(auf(e.nauftrag, "auf_lber")));
    EXPECT_EQ(messages.problems(), QStringList());
}

// Covers three ways a price is settled on take-over: picked from the offer's tiers, restored from
// the article when it is 0, and left at 0 for a position without charge.
TEST_P(Lauf, TierPriceAndPriceRestore) {
    const qint64 artikel = insert("artikel", "art_nid", {{s("art_nvk"), s("12.00")}, {s("art_cteil"), s("Z-1")}});
    const qint64 angebot = beleg(10, "AN-2", {{s("auf_lstaffel"), true}, {s("auf_nmenge1"), 10}, {s("auf_nmenge2"), 50}, {s("auf_nmenge3"), 100}});
    // The quantity 60 reaches the tier from 50 but not the one from 100, so the second price,
    // 8.00, applies. It replaces the position's own 9.50, and the 5 % discount is dropped with it.
    const qint64 a = position(angebot, "001", "60",
                              {{s("adt_nvk1"), s("9.00")}, {s("adt_nvk2"), s("8.00")}, {s("adt_nvk3"), s("7.00")}, {s("adt_nrab"), 5},
                               {s("adt_nvk"), s("9.50")}});
    // This position has no article id passed, so its price is found through the part number Z-1,
    // which it shares with the article.
    position(angebot, "002", "1", {{s("adt_nvk"), s("0")}, {s("adt_czgnr"), s("Z-1")}});
    // This one names the article by id, so a price of 12.00 would be there to restore. The mark
    // adt_lober is what keeps the 0.
    position(angebot, "003", "1", {{s("adt_nvk"), s("0")}, {s("adt_lober"), true}, {s("adt_nartid2"), artikel}});
    messages.answerMessage(frame::ResultNo);
    const Ergebnis e = uebernehmen(angebot, 11);
    ASSERT_TRUE(e.ok);
    const auto neu = positionen(e.nauftrag);
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", neu[0].second), s("8.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nrab", "adt_nid", neu[0].second), s("0.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", neu[1].second), s("12.00"));  // restored from the article
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", neu[2].second), s("0.00"));   // without charge stays 0
    EXPECT_EQ(adt(neu[0].second, "adt_nadtid1").toLongLong(), a);
}

TEST_P(Lauf, DownPaymentInvoicesAndOwnValue) {
    frame::saveglobsetting(s("eigenwert_display"), s("1"));
    const qint64 auftrag = beleg(11, "A-9");
    position(auftrag, "001", "10", {{s("adt_nvk"), s("200.00")}});
    position(auftrag, "002", "2", {{s("adt_nvk"), s("50.00")}});
    // Invoice kind 2 is the down payment, kind 1 further down the final invoice. The inner lambda
    // borrows the percentage by reference, which holds because it is called before the outer one
    // returns.
    auto abschlag = [&](const char* prozent) {
        return uebernehmen(auftrag, 13, [&](TakeOver& t) {
            t.waehleRechnungsart(2);
            t.setzeLeistungsstand(dec(prozent));
        });
    };
    const Ergebnis erste = abschlag("30");
    ASSERT_TRUE(erste.ok);
    // Two counters meet in this number: 0001 counts the invoices drawn, AR1 the down payments of
    // the order. The second one is also stored as a plain number in auf_narnr.
    EXPECT_EQ(erste.nummer, s("RE-0001AR1"));
    EXPECT_EQ(auf(erste.nauftrag, "auf_narnr").toInt(), 1);
    EXPECT_EQ(auf(erste.nauftrag, "auf_nrgtyp").toInt(), 3);
    const qint64 p = positionen(erste.nauftrag).front().second;
    EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", p, 3), s("10.000"));
    EXPECT_EQ(amount("auftragdetail", "adt_nfort", "adt_nid", p), s("30.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", p), s("60.00"));
    // The own value sums every ticked row at its progress: 30 % of 2000 + 30 % of 100.
    EXPECT_EQ(amount("auftragzusatz", "afz_neigenwert", "afz_naufid", erste.nauftrag), s("630.00"));
    EXPECT_TRUE(logical(auf(auftrag, "auf_lab1")));
    EXPECT_FALSE(logical(auf(auftrag, "auf_lber")));  // 30 % leaves the order open

    // The second invoice sets a mark of its own on the order, auf_lab2, next to the auf_lab1 set
    // by the first.
    EXPECT_EQ(abschlag("30").nummer, s("RE-0002AR2"));
    EXPECT_TRUE(logical(auf(auftrag, "auf_lab2")));
    // Brings the order to six down payments, so the next one shows that the count runs on to 7 in
    // the number as well as in auf_narnr.
    for (int i = 3; i <= 6; ++i)
        ASSERT_TRUE(abschlag("10").ok);
    const Ergebnis siebte = abschlag("10");
    EXPECT_EQ(siebte.nummer, s("RE-0007AR7"));
    EXPECT_EQ(auf(siebte.nauftrag, "auf_narnr").toInt(), 7);

    // A final invoice: code SR, no running number.
    messages.answerMessage(frame::ResultYes);
    const Ergebnis schluss = uebernehmen(auftrag, 13, [](TakeOver& t) { t.waehleRechnungsart(1); });
    // The final invoice draws the next document number, 0008, from the same sequence as the seven
    // down payments. The answer Yes then marks the order done.
    EXPECT_EQ(schluss.nummer, s("RE-0008SR"));
    EXPECT_EQ(auf(schluss.nauftrag, "auf_narnr").toInt(), 0);
    EXPECT_TRUE(logical(auf(auftrag, "auf_lber")));
}

// The same offer is taken three times. After a full take-over the answer decides about the mark:
// No leaves it off, Yes sets it. A partial one clears it without a question. Setting and clearing
// each leave one journal row.
TEST_P(Lauf, DoneMarkAsAnswered) {
    const qint64 angebot = beleg(10, "AN-3");
    position(angebot, "001", "10");
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(uebernehmen(angebot, 11).ok);
    EXPECT_FALSE(logical(auf(angebot, "auf_lber")));
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(uebernehmen(angebot, 11).ok);
    EXPECT_TRUE(logical(auf(angebot, "auf_lber")));
    // The expected day is today and not the document date passed to the run. Ten characters are
    // enough for yyyy-MM-dd, so a time part in the value read back does not disturb the
    // comparison.
    EXPECT_EQ(QDate::fromString(field("auftragzusatz", "afz_dber", "afz_naufid", angebot).toString().left(10), Qt::ISODate), QDate::currentDate());
    // The count of 1 covers both runs so far, so it also shows that the run answered with No wrote
    // no such entry.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM journal WHERE jou_naufid = ? AND jou_mbem LIKE '%Haken gesetzt%'"), {angebot}), 1);
    // Taking 6 of 10 asks nothing and removes the mark.
    ASSERT_TRUE(uebernehmen(angebot, 11, [](TakeOver& t) { t.liste().front().menge2 = dec("6"); }).ok);
    EXPECT_FALSE(logical(auf(angebot, "auf_lber")));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM journal WHERE jou_naufid = ? AND jou_mbem LIKE '%Haken entfernt%'"), {angebot}), 1);
    EXPECT_EQ(messages.problems(), QStringList());
}

// Without the text blocks, the calculation copy and the open-invoice display the take-over
// writes its target; no box, the status line names each once over two runs.
TEST_P(Lauf, NeighboursThatOnlyAddAreToldOnceInTheStatusLine) {
    // An empty set of services stands for neighbours that are not there. The display of open
    // invoices is switched on as well, since its absence is one of the three things to be
    // reported.
    sales::followup::setTakeOverDienste({});
    frame::saveglobsetting(s("Offene Rechnungen anzeigen"), s("1"));
    QStringList status;
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& text) { status << text; });
    // Texts already told are remembered beyond a single take-over. They are forgotten here, so
    // that a text told by an earlier test is told again in this one.
    frame::forgetStatusTextsTold();
    const qint64 angebot = beleg(10, "AN-8");
    position(angebot, "001", "10");
    for (int lauf = 0; lauf < 2; ++lauf) {
        messages.answerMessage(frame::ResultNo);
        ASSERT_TRUE(uebernehmen(angebot, 11).ok);
    }
    QObject::disconnect(verbindung);
    // Both runs wrote their order, so a missing neighbour shortens the take-over but does not stop
    // it.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag WHERE auf_nstatus = 11")), 2);
    EXPECT_TRUE(messages.shownTexts().filter(s("nicht verfügbar")).isEmpty()) << messages.shownTexts().join(u'|').toStdString();
    QStringList ausgelassen = status.filter(s("ausgelassen"));
    // Sorting makes the comparison independent of the order of the reports. Since the whole list
    // is compared, a text told again in the second run would fail the test.
    ausgelassen.sort();
    EXPECT_EQ(ausgelassen, (QStringList{s("Bei der Übernahme ausgelassen: Anzeige der offenen Rechnungen nicht verfügbar"),
                                        s("Bei der Übernahme ausgelassen: Kalkulation nicht verfügbar"),
                                        s("Bei der Übernahme ausgelassen: Textbausteine nicht verfügbar")}));
}

// A packing slip counts up the packed quantity of the order position. With 6 of 10 packed, the 4
// still open are offered and taken, which gives 10.
TEST_P(Lauf, PackingSlipCountsAndLeavesTheOrderDone) {
    const qint64 auftrag = beleg(11, "A-4", {{s("auf_lber"), true}});
    const qint64 p = position(auftrag, "001", "10");
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), p}, {s("adz_ngepackt"), 6}});
    const Ergebnis e = uebernehmen(auftrag, 1414);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(amount("adtzusatz", "adz_ngepackt", "adz_nadtid", p), s("10.00"));
    // The order was already done before the packing slip. Taking a slip from it must not reopen
    // it.
    EXPECT_TRUE(logical(auf(auftrag, "auf_lber")));
    // The second dialog is started but not confirmed, so it writes no slip. It shows that the
    // quantity offered is what is left to pack, now 10 - 10 = 0.
    TakeOver naechster(*db);
    Aufruf a;
    a.nid = auftrag;
    a.nstatus = 1414;
    ASSERT_TRUE(naechster.starten(a));
    EXPECT_EQ(naechster.liste().front().menge2, dec("0"));
}

// The call gets the document's key, the customer's tax kind and a date. A key that is the newest
// of its kind on that date stays. A 0 % key moves to the newest of its own kind, any other
// outdated one to the newest of the customer's kind.
TEST_P(Lauf, VatKeyAcrossARateChange) {
    const qint64 alt16 = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 16}, {s("ums_nart"), 1}, {s("ums_nguel"), s("1990-01-01")}});
    const qint64 null1 = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 0}, {s("ums_nart"), 1}, {s("ums_nguel"), s("1980-01-01")}});
    const qint64 kind3 = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 7}, {s("ums_nart"), 3}, {s("ums_nguel"), s("1990-01-01")}});
    // This rate begins in 2030 and is of the same kind as the 19 % key. It has to be passed over
    // for a document of 2026, although it has the latest start date.
    const qint64 zukunft = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 21}, {s("ums_nart"), 1}, {s("ums_nguel"), s("2030-01-01")}});
    (void)zukunft;
    const QDate d(2026, 3, 10);
    using sales::followup::aktuellerSteuerschluessel;
    EXPECT_EQ(aktuellerSteuerschluessel(*db, ust19, 3, d, {}), ust19);   // still the newest of its kind
    EXPECT_EQ(aktuellerSteuerschluessel(*db, null1, 3, d, {}), ust19);   // 0 %: the newest of its own kind
    EXPECT_EQ(aktuellerSteuerschluessel(*db, alt16, 3, d, {}), kind3);   // outdated: the customer's kind
    // Seen from 1995, the 16 % key of 1990 is the newest valid one of its kind, as the 0 % key
    // dates from 1980. The same key is outdated in 2026, so the date decides and not the key.
    EXPECT_EQ(aktuellerSteuerschluessel(*db, alt16, 1, QDate(1995, 1, 1), {}), alt16);
    // A credit note keeps the invoice's key.
    const qint64 re = beleg(13, "RE-5", {{s("auf_nust"), alt16}});
    position(re, "001", "1");
    messages.answerMessage(frame::ResultNo);
    const Ergebnis gs = uebernehmen(re, 51);
    ASSERT_TRUE(gs.ok);
    EXPECT_EQ(auf(gs.nauftrag, "auf_nust").toLongLong(), alt16);
    const Ergebnis ls = uebernehmen(beleg(11, "A-5", {{s("auf_nust"), alt16}}), 14);
    EXPECT_FALSE(ls.ok);  // nothing to take: refused with a message, nothing written
}

// An order marked with auf_labruf is called off in parts. A call-off is named after the order with
// a running part, and as 001 and 002 are taken, the next one is A-100/003.
TEST_P(Lauf, NumbersOfCallOffsAndTakenPreviews) {
    const qint64 rahmen = beleg(11, "A-100", {{s("auf_labruf"), true}});
    position(rahmen, "001", "100");
    beleg(11, "A-100/001");
    beleg(11, "A-100/002");
    const Ergebnis abruf = uebernehmen(rahmen, 11, [](TakeOver& t) { t.liste().front().menge2 = dec("10"); });
    ASSERT_TRUE(abruf.ok);
    EXPECT_EQ(abruf.nummer, s("A-100/003"));
    const qint64 ap = positionen(abruf.nauftrag).front().second;
    // The position of a call-off names its origin twice, in adt_nadtid5 as a call-off and in
    // adt_nadtid2 as an order position. The check against 0 below rules out that the two agree
    // because both are empty.
    EXPECT_EQ(adt(ap, "adt_nadtid5").toLongLong(), adt(ap, "adt_nadtid2").toLongLong());
    EXPECT_NE(adt(ap, "adt_nadtid5").toLongLong(), 0);

    // A delivery-note number somebody already bears is consumed and the next one drawn.
    beleg(14, "14-0001");
    const qint64 auftrag = beleg(11, "A-200");
    position(auftrag, "001", "1");
    messages.answerMessage(frame::ResultNo);
    const Ergebnis ls = uebernehmen(auftrag, 14);
    EXPECT_EQ(ls.nummer, s("14-0002"));
    // The counter stands at 2 after one delivery note: 0001 was drawn, found in use and dropped,
    // then 0002 was drawn and used.
    EXPECT_EQ(counter(s("K14")), 2);
}

// Groups are copied with the positions that use them. Group Dach keeps two of its three positions
// and is created once for the order. The row of group Wand is unticked, so that group is not
// created, but its position 004 is still taken, without a group.
TEST_P(Lauf, GroupsOfTakenPositions) {
    const qint64 angebot = beleg(10, "AN-6");
    const qint64 g = insert("posgruppen", "pog_nid", {{s("pog_naufid"), angebot}, {s("pog_cgrp"), s("Dach")}});
    const qint64 h = insert("posgruppen", "pog_nid", {{s("pog_naufid"), angebot}, {s("pog_cgrp"), s("Wand")}, {s("pog_nsort"), 2}});
    position(angebot, "001", "1", {{s("adt_npogid"), g}});
    position(angebot, "002", "1", {{s("adt_npogid"), g}});
    const qint64 drei = position(angebot, "003", "1", {{s("adt_npogid"), g}});
    position(angebot, "004", "1", {{s("adt_npogid"), h}});
    const Ergebnis e = uebernehmen(angebot, 11, [&](TakeOver& t) {
        for (Zeile& z : t.liste()) {
            if (z.adtid == drei)
                z.auswahl = false;
            // Group rows stand in the same list as the positions and have their own tick. This one
            // is found by its text.
            if (z.gruppenzeile() && z.text == s("Wand"))
                z.auswahl = false;
        }
    });
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM posgruppen WHERE pog_naufid = ?"), {e.nauftrag}), 1);
    const qint64 neu = db->scalar(s("SELECT pog_nid FROM posgruppen WHERE pog_naufid = ?"), {e.nauftrag}).toLongLong();
    const auto pos = positionen(e.nauftrag);
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_EQ(adt(pos[0].second, "adt_npogid").toLongLong(), neu);
    EXPECT_EQ(adt(pos[1].second, "adt_npogid").toLongLong(), neu);
    EXPECT_EQ(adt(pos[2].second, "adt_npogid").toLongLong(), 0);  // its group row was unticked
}

// The folder of the new order is found by the name of the source's folder among those of the
// target's kind. Nord exists with key Q1 for kind 10 and with Z1 for kind 11, so the order is
// filed under Z1.
TEST_P(Lauf, FolderOfTheTarget) {
    const qint64 quellOrdner = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("Q1")}, {s("kat_ctext"), s("Nord")}, {s("kat_ntyp"), 10}});
    const qint64 zielOrdner = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("Z1")}, {s("kat_ctext"), s("Nord")}, {s("kat_ntyp"), 11}});
    const qint64 angebot = beleg(10, "AN-8");
    position(angebot, "001", "1");
    // This row files the offer in its folder. Without it the run takes the path checked at the
    // end, where the key K11 is used and no filing row is written.
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), angebot}, {s("akt_nkatid"), quellOrdner}, {s("akt_nstatus"), 10}});
    messages.answerMessage(frame::ResultNo);
    const Ergebnis e = uebernehmen(angebot, 11);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.nkat, zielOrdner);
    EXPECT_EQ(e.ckey, s("Z1"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? AND akt_nstatus = 11"), {e.nauftrag, zielOrdner}),
              1);
    // No source folder: the registry key, not filed.
    const qint64 frei = beleg(10, "AN-9");
    position(frei, "001", "1");
    messages.answerMessage(frame::ResultNo);
    const Ergebnis f = uebernehmen(frei, 11);
    EXPECT_EQ(f.ckey, s("K11"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ?"), {f.nauftrag}), 0);
}

// What a stopped run must not leave behind.
struct Spuren {
    int belege, positionen, zuordnungen, journal;
    // The number counter is part of the comparison, so a stopped run may not use up a
    // delivery-note number.
    qint64 zaehler;
    // Done mark and value of the source joined in one text, so a change to either shows up as a
    // difference.
    QString quelle;
    // The defaulted comparison covers all fields, so a field added later is checked without
    // further work.
    bool operator==(const Spuren&) const = default;
};

// Stops a run in four ways: a database error halfway through, no folder chosen, a refused right
// and a negative quantity. After each one the rows, the counter and the source document have to be
// as they were before.
TEST_P(Lauf, AStoppedRunLeavesNoTrace) {
    const qint64 zweiter = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("Q2")}, {s("kat_ctext"), s("Süd")}, {s("kat_ntyp"), 11}});
    const qint64 erster = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("Q3")}, {s("kat_ctext"), s("Ost")}, {s("kat_ntyp"), 11}});
    const qint64 auftrag = beleg(11, "A-300", {{s("auf_lber"), true}});
    for (int i = 1; i <= 8; ++i)
        position(auftrag, QString::number(i).rightJustified(3, u'0').toUtf8().constData(), "2");
    // Reads everything afresh on each call, so the same lambda serves for the state before and
    // after.
    auto spuren = [&] {
        return Spuren{rows("auftrag"), rows("auftragdetail"), rows("poszuordnung"), rows("journal"), counter(s("K14")),
                      auf(auftrag, "auf_lber").toString() + amount("auftrag", "auf_nwert", "auf_nid", auftrag)};
    };
    // Taken once for all four cases. The filing and rights rows inserted later are in tables that
    // Spuren does not count, so this state stays valid for comparison.
    const Spuren vorher = spuren();

    // A failure at the fifth of eight positions.
    struct Fehler : db::CommitHook {
        int neue = 0;
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            // The counter is raised last in the condition, so it counts new target positions and
            // no other writes. The fifth one throws after four have already passed, which leaves
            // partial work to be rolled back.
            if (c.alias == s("zielpos") && c.kind == db::RowChangeKind::Inserted && ++neue == 5)
                throw db::DbError(db::DbErrorKind::Other, s("Festplatte voll"));
        }
    } fehler;
    {
        // Built by hand instead of through uebernehmen(), because the hook has to be added to this
        // object's session after the start and taken out again after ok(), while the object still
        // exists.
        TakeOver t(*db);
        Aufruf a;
        a.nid = auftrag;
        a.nstatus = 14;
        ASSERT_TRUE(t.starten(a));
        t.session().pipeline().add(&fehler);
        t.liste().front().menge2 = dec("1");  // the order is no longer done
        // The exception does not leave ok(). The run reports failure through its result, and the
        // cause appears in the detail of the message.
        EXPECT_FALSE(t.ok().ok);
        t.session().pipeline().remove(&fehler);
        EXPECT_TRUE(messages.shown().back().detail.contains(s("Festplatte voll")));
    }
    EXPECT_EQ(spuren(), vorher);

    // Source in two folders and no folder chosen; a refused right.
    for (qint64 k : {zweiter, erster})
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), auftrag}, {s("akt_nkatid"), k}, {s("akt_nstatus"), 11}});
    // Starts from the fixture's services and replaces the folder choice alone, so the other
    // neighbours behave as usual. The struct is passed on again after each change.
    sales::followup::TakeOverDienste d = dienste();
    // With the order filed in two folders there is no single one to go by, so the choice is asked
    // for. An empty optional means that the user chose nothing.
    d.ordner = [](int) { return std::optional<std::pair<QString, qint64>>(); };
    sales::followup::setTakeOverDienste(d);
    EXPECT_FALSE(uebernehmen(auftrag, 14, [](TakeOver& t) { t.liste().front().menge2 = dec("1"); }).ok);
    EXPECT_EQ(messages.shown().back().text, s("Sie haben keine Kategorie gewählt"));
    EXPECT_EQ(spuren(), vorher);
    d.ordner = [](int) { return std::optional<std::pair<QString, qint64>>(std::pair<QString, qint64>(s("GESPERRT"), 0)); };
    sales::followup::setTakeOverDienste(d);
    insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("GESPERRT")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), 1}});
    // The rights row above is inserted directly into the table, so rights that were read before
    // have to be dropped for the next run to see it.
    frame::invalidateRights();
    EXPECT_FALSE(uebernehmen(auftrag, 14, [](TakeOver& t) { t.liste().front().menge2 = dec("1"); }).ok);
    EXPECT_EQ(messages.shown().back().text, s("Sie haben für diesen Vorgang keine Berechtigung"));
    EXPECT_EQ(spuren(), vorher);

    // Bad input: a negative quantity.
    d.ordner = [](int) { return std::optional<std::pair<QString, qint64>>(std::pair<QString, qint64>(s("Q2"), 0)); };
    // The folder key is now one that is not refused, so the run gets as far as the quantity and is
    // stopped by that alone.
    sales::followup::setTakeOverDienste(d);
    EXPECT_FALSE(uebernehmen(auftrag, 14, [](TakeOver& t) { t.liste().front().menge2 = dec("-1"); }).ok);
    EXPECT_EQ(messages.shown().back().text, s("Die zu übernehmende Menge der Position 001 darf nicht negativ sein."));
    EXPECT_EQ(spuren(), vorher);
}

// Both dialogs are loaded while all 10 pieces are open. The second confirmation may not work with
// what it loaded: the order has to end at 4 + 3 = 7 delivered, not at the 3 of the later writer.
TEST_P(Lauf, TwoWorkstationsTakeFromOneOrder) {
    const qint64 auftrag = beleg(11, "A-400");
    const qint64 p = position(auftrag, "001", "10");
    auto zweite = connect();
    TakeOver a(*db), b(*zweite);
    Aufruf aufruf;
    aufruf.nid = auftrag;
    aufruf.nstatus = 14;
    ASSERT_TRUE(a.starten(aufruf));
    ASSERT_TRUE(b.starten(aufruf));
    a.liste().front().menge2 = dec("4");
    b.liste().front().menge2 = dec("3");
    // The declarators are evaluated from left to right, so the first take-over is complete before
    // the second one begins. The second still holds rows read before the first one wrote.
    const Ergebnis ea = a.ok(), eb = b.ok();
    ASSERT_TRUE(ea.ok);
    ASSERT_TRUE(eb.ok);
    EXPECT_NE(ea.nummer, eb.nummer);
    TakeOver spaeter(*db);
    ASSERT_TRUE(spaeter.starten(aufruf));
    // A dialog started afterwards offers what is left of both: 10 - 4 - 3 = 3.
    EXPECT_EQ(spaeter.liste().front().menge2, dec("3"));
    EXPECT_EQ(amount("auftragdetail", "adt_ngeliefert", "adt_nid", p, 3), s("7.000"));
}

// Price requests made for an offer are moved to the order, not copied: the rows keep their ids and
// point to the new document. The detail row has to follow on both levels, to the order and to its
// new position.
TEST_P(Lauf, PriceRequestsMoveToTheOrder) {
    frame::saveglobsetting(s("Preisanfragen in den Auftrag übernehmen"), s("1"));
    const qint64 angebot = beleg(10, "AN-10");
    const qint64 p = position(angebot, "001", "1");
    const qint64 anfrage1 = insert("bestell", "bes_nid", {{s("bes_naufid"), angebot}, {s("bes_nstatus"), 1}});
    // The second request has no detail row, so it can be found through its header alone.
    const qint64 anfrage2 = insert("bestell", "bes_nid", {{s("bes_naufid"), angebot}, {s("bes_nstatus"), 1}});
    const qint64 bp = insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), anfrage1}, {s("bdt_nadtid"), p}, {s("bdt_naufid"), angebot}});
    messages.answerMessage(frame::ResultNo);   // not done
    messages.answerMessage(frame::ResultYes);  // the price requests
    const Ergebnis e = uebernehmen(angebot, 11);
    ASSERT_TRUE(e.ok);
    for (qint64 b : {anfrage1, anfrage2})
        EXPECT_EQ(field("bestell", "bes_naufid", "bes_nid", b).toLongLong(), e.nauftrag);
    EXPECT_EQ(field("bestelldetails", "bdt_nadtid", "bdt_nid", bp).toLongLong(), positionen(e.nauftrag).front().second);
    EXPECT_EQ(field("bestelldetails", "bdt_naufid", "bdt_nid", bp).toLongLong(), e.nauftrag);
}

// The attachments are held in one text field, one path per line. The file that exists is copied to
// a folder named after the new document number and to the transfer folder. The missing one is
// named in one message and does not stop the take-over.
TEST_P(Lauf, AttachmentsOfANewOrder) {
    QDir(folder.path()).mkpath(s("dok"));
    QDir(folder.path()).mkpath(s("elo"));
    frame::saveglobsetting(s("documentpath"), folder.filePath(s("dok")));
    frame::saveglobsetting(s("elopath"), folder.filePath(s("elo")));
    const QString datei = folder.filePath(s("plan.pdf"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    const qint64 angebot = beleg(10, "AN-11", {{s("auf_manhang"), datei + s("\n") + folder.filePath(s("weg.pdf"))},
                                               {s("auf_cbetreff"), s("Halle\nNord")}});
    position(angebot, "001", "1");
    messages.answerMessage(frame::ResultNo);
    const Ergebnis e = uebernehmen(angebot, 11);
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(messages.shownTexts().filter(s("weg.pdf")).size() == 1);
    EXPECT_TRUE(QFile::exists(folder.filePath(s("dok/%1/plan.pdf").arg(e.nummer))));
    EXPECT_TRUE(QFile::exists(folder.filePath(s("elo/elo-transfer/plan.pdf"))));
    QFile eid(folder.filePath(s("elo/elo-transfer/plan.EID")));
    ASSERT_TRUE(eid.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(eid.readAll());
    // The subject was entered with a line break. It is turned into a space, since each entry of
    // this file takes up one line and a break would split it.
    EXPECT_TRUE(text.contains(s("Projektbezeichnung=Halle Nord\r\n")));
    EXPECT_TRUE(text.contains(s("Nummer=") + e.nummer));
    EXPECT_TRUE(text.contains(s("Dateiname=plan\r\n#")));
}

// The delivery-note position ends at 4 invoiced: 6 from the invoice less 2 from the credit. The
// order position ends at 6 delivered, as the 4 of the cancelled note do not count, and at 3 called
// off, which are not added to the delivered ones.
TEST_P(Lauf, PosPruefenCountsUncancelledSuccessors) {
    const qint64 auftrag = beleg(11, "A-500");
    const qint64 p = position(auftrag, "001", "10");
    const qint64 ls = beleg(14, "LS-500");
    const qint64 lp = position(ls, "001", "6", {{s("adt_nadtid2"), p}});
    position(beleg(14, "LS-501", {{s("auf_lstorno"), true}}), "001", "4", {{s("adt_nadtid2"), p}});
    const qint64 re = beleg(13, "RE-500");
    position(re, "001", "6", {{s("adt_nadtid3"), lp}, {s("adt_nadtid2"), p}});
    // The credit refers to the delivery-note position alone. The order position therefore keeps
    // its 6 invoiced, while the delivery-note position drops to 4.
    position(beleg(51, "GS-500"), "001", "2", {{s("adt_nadtid3"), lp}, {s("adt_lgs"), true}});
    position(beleg(11, "A-500/001"), "001", "3", {{s("adt_nadtid5"), p}, {s("adt_nadtid2"), p}});
    db::DataSession session(*db);
    frame::attachStandardHooks(session, kUser);
    // The recomputation is started from the invoice and changes the positions before it, so it
    // follows the links back to the delivery note and the order.
    sales::followup::pos_pruefen(session, re, 0);
    EXPECT_EQ(amount("auftragdetail", "adt_nberechnet", "adt_nid", lp, 3), s("4.000"));
    EXPECT_EQ(amount("auftragdetail", "adt_ngeliefert", "adt_nid", p, 3), s("6.000"));
    EXPECT_EQ(amount("auftragdetail", "adt_nberechnet", "adt_nid", p, 3), s("6.000"));
    EXPECT_EQ(amount("auftragdetail", "adt_nabruf", "adt_nid", p, 3), s("3.000"));
    EXPECT_EQ(sales::followup::pos_pruefen(session, re, 0), 0);  // nothing changed: nothing written
}

// Several documents at once, with the changed rows scattered (more of them than the ranges
// that name few rows) among unchanged ones: each changed row written once, the others not.
TEST_P(Lauf, PosPruefenOverSeveralDocumentsWritesOnlyChangedRows) {
    const qint64 auftrag = beleg(11, "A-700");
    std::vector<qint64> pos;
    for (int i = 0; i < 140; ++i)
        pos.push_back(position(auftrag, qPrintable(QString::number(i + 1).rightJustified(3, u'0')), "10"));
    const qint64 ls = beleg(14, "LS-700");
    std::vector<qint64> lsPos;
    // Every second order position gets a delivery of 2, which gives 70 changed rows scattered
    // among 140. The delivery-note positions start with a false delivered quantity of 5, so each
    // of these has to be corrected to 0.
    for (std::size_t i = 0; i < pos.size(); i += 2)
        lsPos.push_back(position(ls, "001", "2", {{s("adt_nadtid2"), pos[i]}, {s("adt_ngeliefert"), s("5")}}));
    db::DataSession session(*db);
    frame::attachStandardHooks(session, kUser);
    // The order's header follows as well; the positions' history counts the rows written.
    const QString positionsHistorie = s("SELECT COUNT(*) FROM histuser WHERE TRIM(ctable) = 'auftragdetail'");
    const int vorher = count(positionsHistorie);
    // Every delivered order position and every delivery-note position (nothing delivered from it).
    EXPECT_EQ(sales::followup::pos_pruefen(session, {auftrag, ls}), 140);
    // The history is compared as a difference, because inserting the test rows may have left
    // entries too. A row written twice would raise it above 140 even if the final values were
    // right.
    EXPECT_EQ(count(positionsHistorie) - vorher, 140);
    for (std::size_t i = 0; i < pos.size(); ++i)
        EXPECT_EQ(amount("auftragdetail", "adt_ngeliefert", "adt_nid", pos[i], 3), i % 2 == 0 ? s("2.000") : s("0.000")) << i;
    EXPECT_EQ(amount("auftragdetail", "adt_ngeliefert", "adt_nid", lsPos.back(), 3), s("0.000"));
    EXPECT_EQ(sales::followup::pos_pruefen(session, {auftrag, ls}), 0);
    EXPECT_EQ(sales::followup::pos_pruefen(session, ls, 0), 0);
}

// Deliveries and invoices taken over part by part: the headers of the order and of its
// delivery notes follow in the same run (an internal position does not count).
TEST_P(Lauf, HeaderStatesFollowDeliveriesAndInvoices) {
    const qint64 auftrag = beleg(11, "A-800");
    const qint64 p1 = position(auftrag, "001", "10");
    const qint64 p2 = position(auftrag, "002", "5");
    const qint64 intern = position(auftrag, "003", "3", {{s("adt_lintpos"), true}});
    // Takes the given quantities of the source positions, nothing of the others.
    auto nur = [](std::map<qint64, const char*> mengen) {
        // The map is captured by value, because the returned lambda is called after nur() has
        // ended and its parameter is gone.
        return [mengen](TakeOver& t) {
            for (Zeile& z : t.liste()) {
                const auto it = mengen.find(z.adtid);
                // Rows come ticked by default, so those missing from the map have to be unticked
                // explicitly. The iterator is used only where a row was found.
                z.auswahl = it != mengen.end();
                if (z.auswahl)
                    z.menge2 = dec(it->second);
            }
        };
    };
    struct Stand {
        int nls, nreg;
    };
    auto pruefe = [&](qint64 id, Stand erwartet, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(auf(id, "auf_nls").toInt(), erwartet.nls);
        EXPECT_EQ(logical(auf(id, "auf_lls")), erwartet.nls == 2);
        EXPECT_EQ(auf(id, "auf_nreg").toInt(), erwartet.nreg);
        EXPECT_EQ(logical(auf(id, "auf_lreg")), erwartet.nreg == 2);
    };

    const Ergebnis ls1 = uebernehmen(auftrag, 14, nur({{p1, "4"}}));
    ASSERT_TRUE(ls1.ok);
    pruefe(auftrag, {1, 0}, "part delivered");
    pruefe(ls1.nauftrag, {0, 0}, "delivery note not invoiced");

    const Ergebnis re1 = uebernehmen(ls1.nauftrag, 13);
    ASSERT_TRUE(re1.ok);
    // The delivered state of the delivery note stays 0 although it is fully invoiced. That state
    // counts deliveries made from a document, and none is made from a delivery note.
    pruefe(ls1.nauftrag, {0, 2}, "delivery note invoiced");
    pruefe(auftrag, {1, 1}, "part invoiced");

    // With 4 delivered before, the 6 complete the first position, and the second one is delivered
    // in a single step. The internal position has 3 open pieces and does not keep the order from
    // counting as delivered.
    const Ergebnis ls2 = uebernehmen(auftrag, 14, nur({{p1, "6"}, {p2, "5"}}));
    ASSERT_TRUE(ls2.ok);
    pruefe(auftrag, {2, 1}, "delivered but for the internal position");
    EXPECT_EQ(amount("auftragdetail", "adt_ngeliefert", "adt_nid", intern, 3), s("0.000"));

    ASSERT_TRUE(uebernehmen(ls2.nauftrag, 13).ok);
    pruefe(auftrag, {2, 2}, "all invoiced");
    pruefe(ls2.nauftrag, {0, 2}, "second delivery note invoiced");
}

// Invoicing an order directly also offers to close its case and the delivery notes beneath it. The
// case is found through its number in auf_cvorgang, the notes through auf_ndach.
TEST_P(Lauf, InvoiceFromAnOrderClosesItsDeliveryNotesAndCase) {
    const qint64 fall = beleg(1111, "V-1");
    const qint64 auftrag = beleg(11, "A-600", {{s("auf_cvorgang"), s("V-1")}});
    const qint64 p = position(auftrag, "001", "4");
    const qint64 ls1 = beleg(14, "LS-601", {{s("auf_ndach"), auftrag}});
    const qint64 ls2 = beleg(14, "LS-602", {{s("auf_ndach"), auftrag}});
    position(ls1, "001", "4", {{s("adt_nadtid2"), p}});
    sales::followup::TakeOverDienste d = dienste();
    QStringList angeboten;
    // Stands in for the selection list. It keeps the offered lines for the checks below and
    // returns positions counted from 0, so 1 picks the second note, LS-602.
    d.auswahl = [&](const QString&, const QStringList& zeilen) {
        angeboten = zeilen;
        return std::vector<int>{1};
    };
    sales::followup::setTakeOverDienste(d);
    // The answers are used up in this order: the case, the order, then the delivery notes.
    // Exchanging the questions in the take-over would still pass here, since all three are
    // answered with Yes.
    messages.answerMessage(frame::ResultYes);  // "Ist der Vorgang V-1 damit erledigt?"
    messages.answerMessage(frame::ResultYes);  // "Ist der Auftrag damit erledigt?"
    messages.answerMessage(frame::ResultYes);  // the delivery notes
    ASSERT_TRUE(uebernehmen(auftrag, 13).ok);
    ASSERT_EQ(angeboten.size(), 2);
    EXPECT_TRUE(angeboten[1].startsWith(s("LS-602").leftJustified(20, u' ') + s("KUNDE")));
    // LS-601 was offered but not picked and stays open, although the question about the delivery
    // notes was answered with Yes.
    EXPECT_FALSE(logical(auf(ls1, "auf_lber")));
    EXPECT_TRUE(logical(auf(ls2, "auf_lber")));
    EXPECT_TRUE(logical(auf(fall, "auf_lber")));
    EXPECT_TRUE(logical(auf(auftrag, "auf_lber")));
    EXPECT_EQ(messages.problems(), QStringList());
}

// Each test above runs once for every engine listed, so an expected value has to hold on all of
// them.
INSTANTIATE_TEST_SUITE_P(Engines, Lauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
