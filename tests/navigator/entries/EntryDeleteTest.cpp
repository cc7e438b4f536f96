/*
 * Drives the delete of list entries and its counterpart, the restore, against real rows and checks
 * the result in the tables. A test inserts its rows, queues the answers the scripted message
 * service will give, builds a request and hands it to erase or restore; then it reads back the
 * entry, its dependents, the stock, the bin and the log tables. Answers are queued before the
 * call, in the order the dialogs appear, because the questions are asked while the call runs. The
 * same fixture database serves every run within a test, so counts are either taken as differences
 * or rely on nothing having been deleted before.
 */
#include "DeleteTenant.h"

#include "stock/LagBuchen.h"
#include "stock/StockInvariants.h"
#include "platform/db/DataSession.h"

using namespace mivo;
using mivo::test::DeleteTenant;
using mivo::test::dec;

namespace {

// The engine to test on comes in as the test parameter; the tenant with its rows, requests and
// scripted messages comes from the base class.
class EntryDelete : public DeleteTenant {
protected:
    qint64 order(const QVariantMap& more = {}) {
        QVariantMap v{{"auf_nstatus", 11}};
        // Inserting the caller's map last lets it replace the default: order({{"auf_nstatus",
        // 14}}) yields one status value, 14, while order() yields 11.
        v.insert(more);
        return insert("auftrag", v);
    }
    // Taking last() of an empty list is not allowed, so a run that showed nothing gives a null
    // string and the comparison with the expected text fails in the ordinary way.
    QString lastText() { return messages.shownTexts().isEmpty() ? QString() : messages.shownTexts().last(); }
};

// Orders, persons, addresses and articles as the questions before the delete decide.
TEST_P(EntryDelete, TheQuestionsBeforeDeletingDecideWhatHappens) {
    // The istzeit row booked on this order is what brings up the second question in the first
    // case; answered No, the order stays.
    const qint64 booked = order();
    insert("istzeit", {{"ist_naufid", booked}});
    const qint64 own = insert("adresse", {{"adr_cmatch", "UDO"}});
    const qint64 other = insert("person", {{"per_cname", "Udo"}, {"per_nadrid", own}});
    // The two day plans differ in tag_nperid2. On the first the person stands alone, on the second
    // kUser takes part too, so the first goes with the person and the second has to survive.
    const qint64 alone = insert("tagplan", {{"tag_nperid1", other}});
    const qint64 shared = insert("tagplan", {{"tag_nperid1", other}, {"tag_nperid2", kUser}});
    // Both orders below point at address a, and b is the address the picker hands back as its
    // replacement. Two orders are used to show that every reference is moved, not just the first
    // one found.
    const qint64 a = insert("adresse", {{"adr_cmatch", "ALT"}});
    const qint64 b = insert("adresse", {{"adr_cmatch", "NEU"}});
    const qint64 o1 = order({{"auf_nadrid", a}});
    const qint64 o2 = order({{"auf_nadrid", a}});
    // Being listed in a stueckliste row through stu_nuartid is the use that stops the delete of
    // this article.
    const qint64 part = insert("artikel", {{"art_ckbez", "Blech"}});
    insert("stueckliste", {{"stu_nuartid", part}});

    struct Case {
        const char* name;
        const char* table;
        qint64 id;
        QList<int> answers;     // message boxes in order: the delete question first
        bool pickB = false;     // the picker chooses address B
        bool deleted;
        QString lastMessage;    // empty: not checked
    };
    const Case cases[] = {
        {"times question No keeps the order", "auftrag", booked, {frame::ResultYes, frame::ResultNo}, false, false, {}},
        {"the admin is refused", "person", 1, {frame::ResultYes, frame::ResultOk}, false, false, QStringLiteral("Der Admin kann nicht gelöscht werden")},
        {"oneself is refused", "person", kUser, {frame::ResultYes, frame::ResultOk}, false, false, QStringLiteral("Dieser Benutzer ist angemeldet")},
        {"an article in use is retired instead", "artikel", part, {frame::ResultYes, frame::ResultYes}, false, false, {}},
        {"an address in use is replaced", "adresse", a, {frame::ResultYes, frame::ResultYes}, true, true, {}},
        {"an unused person is deleted", "person", other, {frame::ResultYes}, false, true, {}},
    };
    for (const Case& k : cases) {
        // A case queues one answer for each box it expects. For the admin that is Yes to the
        // delete question and Ok to close the refusal; for the unused person it is the single Yes.
        for (int answer : k.answers)
            messages.answerMessage(answer);
        navigator::DeleteRequest r = request(k.table, 1, {k.id});
        // The picker is set for the address case alone. The lambda refers to b, which outlives the
        // request.
        if (k.pickB)
            r.pickEntry = [&](int) { return b; };
        // The bin fills up over the cases, so each compares with its own starting count. Two of
        // the six cases delete, and each adds one row, even the person who takes a day plan and an
        // address along.
        const qint64 binBefore = binRows();
        erase(r);
        EXPECT_EQ(live(k.table, k.id), !k.deleted) << k.name;
        EXPECT_EQ(binRows(), binBefore + (k.deleted ? 1 : 0)) << k.name;
        if (!k.lastMessage.isEmpty()) {
            EXPECT_EQ(lastText(), k.lastMessage) << k.name;
        }
    }
    // Retiring means that the article stays live, adds nothing to the bin and gets art_lerledigt
    // set.
    EXPECT_TRUE(stock->value("artikel", part, "art_lerledigt").toBool());
    // The deleted person's own day plans and address row went with it.
    EXPECT_FALSE(live("tagplan", alone));
    EXPECT_TRUE(live("tagplan", shared));
    EXPECT_FALSE(live("adresse", own));
    // The replacement moved both orders, and no "Trotzdem löschen ?" was asked.
    EXPECT_EQ(stock->value("auftrag", o1, "auf_nadrid").toInt(), b);
    EXPECT_EQ(stock->value("auftrag", o2, "auf_nadrid").toInt(), b);
    // shown() still holds the dialogs of all six runs, so a four-way box in any of them is caught
    // here, not just one in the address case.
    for (const frame::ShownDialog& d : messages.shown())
        EXPECT_NE(d.kind, QStringLiteral("msgbox")) << d.text.toStdString();
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// Several addresses in use: no replacement offered; "Ja, alle" and "Nein, alle" hold for the rest.
TEST_P(EntryDelete, YesAllAndNoAllHoldForTheLaterEntriesInUse) {
    struct Case {
        const char* name;
        frame::FourWayAnswer answer;
        bool deleted;
    };
    for (const Case& k : {Case{"Ja, alle", frame::FourWayAnswer::YesAll, true}, Case{"Nein, alle", frame::FourWayAnswer::NoAll, false}}) {
        // The "Ja, alle" round deletes its addresses, so each round inserts three of its own. They
        // get the same names A0 to A2 again, which is why one expected text fits both rounds.
        std::vector<qint64> addresses;
        for (int i = 0; i < 3; ++i)
            addresses.push_back(insert("adresse", {{"adr_cmatch", QStringLiteral("A%1").arg(i)}}));
        // Each address is used from a different table: A0 by an order, A1 by a row in bestell, A2
        // by an incoming invoice.
        order({{"auf_nadrid", addresses[0]}});
        insert("bestell", {{"bes_nadrid", addresses[1]}});
        insert("eingangsrg", {{"erg_nadrid", addresses[2]}});  // an incoming invoice alone counts as use
        messages.answerMessage(frame::ResultYes);
        // One four-way answer is queued for three entries in use. It is given for A0 and has to
        // carry over to A1 and A2, which have no answer of their own.
        messages.answerMsgbox(k.answer);
        // The list of shown dialogs keeps growing over both rounds. Counting from this index
        // leaves the question of the first round out of the second round's count.
        const size_t shownBefore = messages.shown().size();
        erase(request("adresse", 1, addresses));
        for (qint64 id : addresses)
            EXPECT_EQ(live("adresse", id), !k.deleted) << k.name;
        int asked = 0;
        for (size_t i = shownBefore; i < messages.shown().size(); ++i)
            if (messages.shown()[i].kind == QStringLiteral("msgbox")) {
                ++asked;
                // The text names A0 because the entries are handled in the order of the request.
                EXPECT_EQ(messages.shown()[i].text, QStringLiteral("Adresse A0 wird noch verwendet\n\nTrotzdem löschen ?"));
            }
        // Zero would mean that the use went unnoticed, and two or three that the answer for all
        // was not remembered.
        EXPECT_EQ(asked, 1) << k.name;
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// A delivery note that issued 5 pieces from place P: the delete posts them back, the restore
// issues them again, and the stock stays explained by its movements throughout.
TEST_P(EntryDelete, DeliveryNoteStockIsReversedAndPostedAgainOnRestore) {
    const qint64 place = stock->place(QStringLiteral("P"), true);
    const qint64 art = stock->article(QStringLiteral("A1"));
    // The numbers of this test: 10 pieces in the parcel, 5 issued leaves 5, the delete returns to
    // 10, the restore goes to 5 and the second delete to 10 again.
    const qint64 parcel = stock->parcel(art, place, "10");
    const qint64 note = order({{"auf_nstatus", 14}});
    stock::StockContext c = test::stockContext(*db);
    stock::Buchung issue;
    // Movements of a document carry its id negated, so note 42 would book under -42. The queries
    // on lag_nbtdid below use the same sign.
    issue.nbdtid = -note;
    issue.nartid = art;
    // A negative quantity takes stock out, a positive one brings it in; the reversal is therefore
    // looked up below with plus 5.
    issue.nmenge = dec("-5");
    issue.nplaid = place;
    issue.clsnr = QStringLiteral("LS 1");
    // Everything below builds on this issue, so the test ends here if it does not go through.
    ASSERT_TRUE(stock::lagbuchen(c, issue).wentThrough());
    ASSERT_EQ(stock->stock(parcel), dec("5"));

    messages.answerMessage(frame::ResultYes);
    erase(request("auftrag", 14, {note}));
    EXPECT_FALSE(live("auftrag", note));
    EXPECT_EQ(stock->stock(parcel), dec("10"));
    // Plus 5 on P as "Storno " and the first text; both rows leave the journal together.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM lagerbewegungen WHERE lag_nbtdid = ? AND lag_nplatz = ? AND lag_nlnr = ? AND lag_nmenge = 5"),
                    {-note, place, QStringLiteral("Storno LS 1")}),
              1);
    // The query above has no condition on row_deleted and still finds the reversal, while this
    // count leaves marked rows out. Together they show that the issue and its reversal are still
    // stored but both marked as deleted.
    EXPECT_EQ(stock->count("lagerbewegungen", QStringLiteral("lag_nbtdid = ?"), {-note}), 0);
    EXPECT_TRUE(stock::checkStockInvariants(*db, art).isEmpty());

    // The restore has to take the 5 pieces out again as well as bring the note back; a live note
    // with 10 in the parcel would no longer match its movements.
    EXPECT_TRUE(restore("auftrag", 14, {note}).ok);
    EXPECT_TRUE(live("auftrag", note));
    EXPECT_EQ(stock->stock(parcel), dec("5"));
    EXPECT_TRUE(stock::checkStockInvariants(*db, art).isEmpty()) << stock::checkStockInvariants(*db, art).join(QLatin1Char('\n')).toStdString();

    // Deleted again: back to 10 once more.
    messages.answerMessage(frame::ResultYes);
    // By now the note has bookings from the first delete behind it. The reversal must return the 5
    // pieces that are out at present, not 5 for each earlier issue, or the parcel would not end at
    // 10.
    erase(request("auftrag", 14, {note}));
    EXPECT_EQ(stock->stock(parcel), dec("10"));
    EXPECT_TRUE(stock::checkStockInvariants(*db, art).isEmpty());
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// A failure at any write of the delete leaves the delivery note, its positions, filings and
// stock as they were, and writes no bin row.
TEST_P(EntryDelete, AFailureAtAnyStepLeavesNothingPartial) {
    const qint64 place = stock->place(QStringLiteral("P"), true);
    const qint64 art = stock->article(QStringLiteral("A1"));
    const qint64 parcel = stock->parcel(art, place, "10");
    // The folder assignment and the position give the delete something to write in katzuordnung
    // and auftragdetail. Without these rows the two cases that make those writes fail would have
    // nothing to fail on.
    const qint64 folder = insert("kategorien", {{"kat_ntyp", 14}});
    const qint64 note = order({{"auf_nstatus", 14}});
    const qint64 pos = insert("auftragdetail", {{"adt_naufid", note}, {"adt_nartid", art}});
    insert("katzuordnung", {{"akt_nzuord", note}, {"akt_nkatid", folder}, {"akt_nstatus", 14}});
    stock::StockContext c = test::stockContext(*db);
    stock::Buchung issue;
    issue.nbdtid = -note;
    issue.nartid = art;
    issue.nmenge = dec("-5");
    issue.nplaid = place;
    ASSERT_TRUE(stock::lagbuchen(c, issue).wentThrough());
    // The positions' own routine, standing in for the sales positions.
    navigator::registerPositionDelete([](db::DataSession& s, qint64 document, std::vector<navigator::MarkedRow>& marked) {
        // The routine works in the session it is handed, so its marks belong to the same unit of
        // work as the rest of the delete and are undone with it.
        navigator::BinRecord r;
        // liveKeys picks the positions of this document that are not yet deleted, and markDeleted
        // records in r what it marked.
        navigator::markDeleted(s, QStringLiteral("auftragdetail"), navigator::liveKeys(s, QStringLiteral("auftragdetail"), QStringLiteral("adt_naufid = ?"), {document}), r);
        // The marks are appended, because the caller's list may already hold rows of the same
        // delete. They are passed on so that they can be recorded with the entry.
        marked.insert(marked.end(), r.marked.begin(), r.marked.end());
        return QString();
    });
    // Each element names a dependent table and, after the comma, its column that holds the entry's
    // id.
    const QStringList weitere{QStringLiteral("auftragdetail,adt_naufid")};

    // A case breaks one kind of statement on one table, so that the delete gets a different
    // distance before it fails. The checks are the same for all five, as the point of failure must
    // make no difference.
    const FailingWrite cases[] = {
        {"stock reversal", QStringLiteral("lagerbewegungen"), QStringLiteral("INSERT")},
        {"the entry's mark", QStringLiteral("auftrag"), QStringLiteral("UPDATE")},
        {"folder assignments", QStringLiteral("katzuordnung"), QStringLiteral("UPDATE")},
        {"dependent positions", QStringLiteral("auftragdetail"), QStringLiteral("UPDATE")},
        {"bin row", QStringLiteral("papierkorb"), QStringLiteral("INSERT")},
    };
    // Taken after the issue of 5, so it includes that movement. A leftover reversal would raise
    // the number and a leftover mark would lower it.
    const qint64 movements = stock->count("lagerbewegungen");
    for (const FailingWrite& k : cases) {
        failWrites(k.table, k.operation);
        messages.answerMessage(frame::ResultYes);
        const navigator::DeleteOutcome out = erase(request("auftrag", 14, {note}, weitere));
        // The block is lifted before the next case; otherwise a later case could stop at this
        // table and its own step would go untested.
        stopFailing(k.table);
        // The result is an optional, so an empty one would not pass: the run must report false
        // explicitly.
        EXPECT_EQ(out.result, std::optional<bool>(false)) << k.step;
        EXPECT_EQ(out.deleted, 0) << k.step;
        EXPECT_EQ(lastText(), QStringLiteral("Der Eintrag wurde nicht gelöscht.")) << k.step;
        EXPECT_TRUE(live("auftrag", note)) << k.step;
        EXPECT_TRUE(live("auftragdetail", pos)) << k.step;
        // The spelling of a false value depends on the engine, so the literal comes from the
        // database object.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND row_deleted = %1").arg(db->falseLiteral()), {note}), 1)
            << k.step;
        // 5 is the stock after the issue. A reversal that outlived the failure would show as 10.
        EXPECT_EQ(stock->stock(parcel), dec("5")) << k.step;
        EXPECT_EQ(stock->count("lagerbewegungen"), movements) << k.step;
        // An absolute zero is enough here, as no delete in this test goes through.
        EXPECT_EQ(binRows(), 0) << k.step;
    }
    // Without the positions' routine the delete is refused, not done in part.
    navigator::registerPositionDelete({});
    // The empty function registered above removes the routine. The request still names
    // auftragdetail as dependent, and even with the delete question answered Yes nothing may
    // change.
    messages.answerMessage(frame::ResultYes);
    erase(request("auftrag", 14, {note}, weitere));
    EXPECT_TRUE(live("auftrag", note));
    EXPECT_EQ(stock->stock(parcel), dec("5"));
    EXPECT_EQ(binRows(), 0);
    EXPECT_TRUE(stock::checkStockInvariants(*db, art).isEmpty());
}

// Of two orders the second is open for another user. The first is deleted before the run reaches
// the lock and stays deleted, so the outcome counts 1 and the message names the holder.
TEST_P(EntryDelete, ARowOpenElsewhereEndsTheDeleteWithTheHolderName) {
    const qint64 first = order();
    const qint64 held = order();
    // The person row supplies the name in the expected message; the claim below is made with the
    // same number 9.
    person(9, QStringLiteral("Karl"));
    // The competing lock is taken through a connection and a lock service of its own, as a second
    // workstation would do it.
    auto otherDb = scratch->connect();
    otherDb->setCatalog(&schema::Registry::instance());
    auto otherService = db::RecordLockService::open(scratch->info());
    frame::RecordLocks otherLocks(*otherDb, *otherService);
    // Without this lock both orders would be deleted and the checks below would say nothing about
    // locking.
    ASSERT_EQ(otherLocks.claim(QStringLiteral("auftrag"), held, 9, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::Held);

    messages.answerMessage(frame::ResultYes);
    const navigator::DeleteOutcome out = erase(request("auftrag", 11, {first, held}));
    EXPECT_EQ(out.deleted, 1);
    EXPECT_FALSE(live("auftrag", first));
    EXPECT_TRUE(live("auftrag", held));
    EXPECT_EQ(lastText(), QStringLiteral("Diese Datensatz ist zur Zeit durch Karl geöffnet und kann nicht gelöscht werden !"));
    otherLocks.releaseAll();
}

TEST_P(EntryDelete, InAFolderTheEntryCanLeaveOnlyThatFolder) {
    const qint64 folder = insert("kategorien", {{"kat_ntyp", 11}});
    const qint64 elsewhere = insert("kategorien", {{"kat_ntyp", 11}});
    const qint64 o = order();
    insert("katzuordnung", {{"akt_nzuord", o}, {"akt_nkatid", folder}, {"akt_nstatus", 11}});
    insert("katzuordnung", {{"akt_nzuord", o}, {"akt_nkatid", elsewhere}, {"akt_nstatus", 11}});
    navigator::DeleteRequest r = request("auftrag", 11, {o});
    // The shown folder is what makes the delete offer a choice between taking the entry out of the
    // folder and deleting it.
    r.shownFolder = folder;
    // The first value is the option chosen, here leaving the folder, and the second tells whether
    // the dialog was cancelled.
    messages.answerChoice({0, false});
    messages.answerMessage(frame::ResultYes);
    const navigator::DeleteOutcome out = erase(r);
    EXPECT_EQ(out.referencesRemoved, 1);
    EXPECT_TRUE(live("auftrag", o));
    // Two filings existed and one was removed. The assignment to the other folder remains, and
    // neither the order nor the bin is touched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND row_deleted = %1").arg(db->falseLiteral()), {o}), 1);
    EXPECT_EQ(binRows(), 0);
    // Only some ticked entries filed here still offer the choice; cancelled, nothing changes.
    const qint64 o2 = order();
    insert("katzuordnung", {{"akt_nzuord", o2}, {"akt_nkatid", folder}, {"akt_nstatus", 11}});
    // The request is used again with its folder still set. Order o has just left that folder and
    // o2 is filed in it, which makes this the mixed selection.
    r.ids = {o, o2};
    // After a cancelled choice no delete question follows, so no message answer is queued.
    messages.answerChoice({0, true});
    // A cancelled choice reports true, unlike the refused and failed deletes in the other tests,
    // which report false.
    EXPECT_EQ(erase(r).result, std::optional<bool>(true));
    EXPECT_TRUE(live("auftrag", o));
    EXPECT_TRUE(live("auftrag", o2));
    EXPECT_EQ(messages.shown().back().kind, QStringLiteral("druckauswahl"));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// The incoming-invoice hand-over lists mark invoices instead of deleting them.
TEST_P(EntryDelete, HandOverListsMarkTheInvoices) {
    struct Case {
        int type;
        int fibu;
        bool nibu;      // erg_lnibu set
        bool stampCleared;
    };
    // List type and fibu together decide. Type -71 with fibu 3 and type -72 with fibu 0 set
    // erg_lnibu and keep the stamp; type -72 with fibu 3 clears the stamp and leaves erg_lnibu
    // unset.
    for (const Case& k : {Case{-71, 3, true, false}, Case{-72, 0, true, false}, Case{-72, 3, false, true}}) {
        // The invoice starts with a booking stamp in 2024, so that clearing it can be told from
        // leaving it alone.
        const qint64 inv = insert("eingangsrg", {{"erg_tgebucht", QDateTime(QDate(2024, 3, 1), QTime(10, 0))}});
        navigator::DeleteRequest r = request("eingangsrg", k.type, {inv});
        r.fibu = k.fibu;
        messages.answerMessage(frame::ResultYes);
        EXPECT_EQ(erase(r).result, std::optional<bool>(false));
        EXPECT_TRUE(live("eingangsrg", inv));
        EXPECT_EQ(stock->value("eingangsrg", inv, "erg_lnibu").toBool(), k.nibu) << k.type;
        // An emptied stamp may be read back as null, whose year is 0 in Qt, or as a date in year
        // 1. The comparison accepts both, while 2024 counts as kept.
        EXPECT_EQ(stock->value("eingangsrg", inv, "erg_tgebucht").toDateTime().date().year() <= 1, k.stampCleared) << k.type;
    }
}

TEST_P(EntryDelete, RefusedRunsDeleteNothing) {
    const qint64 o = order();
    navigator::DeleteRequest noRight = request("auftrag", 11, {o});
    // Refuses right 3 and grants all others, so the refusal can come from that one right alone.
    noRight.berechtigung = [](const QString&, int right) { return right != 3; };
    // One id of 0 refuses the whole run: the valid order in the same request must not be deleted
    // either.
    navigator::DeleteRequest noId = request("auftrag", 11, {o, 0});
    navigator::DeleteRequest proposals = request("auftrag", -3001, {o});  // its own routine is not registered
    proposals.productionChanges = true;
    const struct {
        const navigator::DeleteRequest* request;
        QString message;
    } cases[] = {{&noRight, QStringLiteral("Sie haben keine Berechtigung zum Löschen")},
                 {&noId, QStringLiteral("Löschen nicht möglich")},
                 {&proposals, QStringLiteral("Die Funktion „BestellvorschlagLöschen“ ist nicht verfügbar.")}};
    for (const auto& k : cases) {
        EXPECT_EQ(erase(*k.request).result, std::optional<bool>(false)) << k.message.toStdString();
        EXPECT_EQ(lastText(), k.message);
        EXPECT_TRUE(live("auftrag", o));
    }
    EXPECT_EQ(binRows(), 0);
}

// The entry and its dependents carry the deletion's stamps and leave one deletion-log and one
// history row each; the restore stamps and logs them again.
TEST_P(EntryDelete, DeletedRowsAndDependentsCarryTheStampsAndLogRows) {
    // A stamp far in the past, so that any stamp written by the delete or the restore is
    // recognisably newer.
    const QDateTime old(QDate(2020, 1, 2), QTime(8, 0));
    const qint64 o = order({{"auf_dlaen", old}, {"auf_dlaen2", old}});
    const qint64 p1 = insert("auftragdetail", {{"adt_naufid", o}, {"adt_dlaen", old}});
    const qint64 p2 = insert("auftragdetail", {{"adt_naufid", o}, {"adt_dlaen", old}});
    const qint64 cost = insert("materf", {{"maf_naufid", o}});
    navigator::registerPositionDelete([](db::DataSession& s, qint64 document, std::vector<navigator::MarkedRow>& marked) {
        navigator::BinRecord r;
        navigator::markDeleted(s, QStringLiteral("auftragdetail"), navigator::liveKeys(s, QStringLiteral("auftragdetail"), QStringLiteral("adt_naufid = ?"), {document}), r);
        marked.insert(marked.end(), r.marked.begin(), r.marked.end());
        return QString();
    });
    // The positions go through the routine registered above; materf has none here and is marked by
    // the general handling of dependents.
    const QStringList weitere{QStringLiteral("auftragdetail,adt_naufid"), QStringLiteral("materf,maf_naufid")};
    // A table without a stamp field has an empty string here, not a null pointer, because the
    // checks below look at the first character.
    const struct {
        const char* table;
        qint64 id;
        const char* stamp;   // <prefix>_dlaen, empty: the table has none
        const char* server;  // <prefix>_dlaen2
    } rows[] = {{"auftrag", o, "auf_dlaen", "auf_dlaen2"}, {"auftragdetail", p1, "adt_dlaen", ""}, {"auftragdetail", p2, "adt_dlaen", ""}, {"materf", cost, "", ""}};
    // The log names a row by table and id joined with a hyphen, for example auftrag-42, and
    // repeats the id in nloeid. lstatus is true for a deletion and false for a restore.
    const auto logRows = [&](const char* table, qint64 id, bool deleted) {
        return count(QStringLiteral("SELECT COUNT(*) FROM loeschprotokoll WHERE ctab = ? AND nloeid = ? AND lstatus = %1")
                         .arg(deleted ? db->trueLiteral() : db->falseLiteral()),
                     {QStringLiteral("%1-%2").arg(QString::fromLatin1(table)).arg(id), id});
    };
    // The stamps of a row, deleted or not.
    const auto stamp = [&](const char* table, qint64 id, const char* field) {
        db::DataSession s(*db);
        // A session hides deleted rows by default, so the scope has to be in place before the
        // table is opened and stay until the value has been read.
        db::DataSession::ShowDeletedScope deletedToo(s);
        const QString t = QString::fromLatin1(table);
        db::Cursor& c = s.openTable(t, QStringLiteral("stamp"), db::OpenSpec::byKey(s.tableMeta(t).keyField, id));
        return c.first() && !c.eof() ? c.value(QString::fromLatin1(field)).toDateTime() : QDateTime();
    };
    // The text is matched as a beginning, so whatever the history adds after the word does not
    // matter.
    const auto historyRows = [&](const char* table, qint64 id, const QString& text) {
        return count(QStringLiteral("SELECT COUNT(*) FROM histuser WHERE ctable = ? AND nid = ? AND changes LIKE ?"),
                     {QString::fromLatin1(table), id, text + QLatin1Char('%')});
    };

    // The delete has to come first, because the second round restores what the first one deleted.
    for (const bool restoring : {false, true}) {
        // The two seconds allow for engines that store a stamp without fractions: a start of
        // 10:00:00.7 would otherwise be later than a stamp saved as 10:00:00.
        const QDateTime start = QDateTime::currentDateTime().addSecs(-2);
        if (restoring) {
            ASSERT_TRUE(restore("auftrag", 11, {o}).ok);
        } else {
            messages.answerMessage(frame::ResultYes);
            ASSERT_EQ(erase(request("auftrag", 11, {o}, weitere)).deleted, 1);
        }
        for (const auto& r : rows) {
            const std::string what = std::string(r.table) + (restoring ? " restored" : " deleted");
            EXPECT_EQ(live(r.table, r.id), restoring) << what;
            if (*r.stamp) {
                EXPECT_GE(stamp(r.table, r.id, r.stamp), start) << what;
            }
            // Compared with the 2020 value and not with start, so the check does not need the
            // source of this stamp to agree with the local clock.
            if (*r.server) {
                EXPECT_GT(stamp(r.table, r.id, r.server), old) << what;
            }
            // The deletion's log row is still there once after the restore, which adds a row of
            // its own: the counts go from 1 and 0 to 1 and 1.
            EXPECT_EQ(logRows(r.table, r.id, true), 1) << what;
            EXPECT_EQ(logRows(r.table, r.id, false), restoring ? 1 : 0) << what;
            EXPECT_EQ(historyRows(r.table, r.id, restoring ? QStringLiteral("wiederhergestellt") : QStringLiteral("gelöscht")), 1) << what;
        }
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// A labour-leasing order's worker rows carry their surcharges per wage type: deleting the order
// marks both deleted, a restore brings both back; another order's surcharges stay.
TEST_P(EntryDelete, ALabourLeasingOrdersWorkerSurchargesGoAndComeBackWithIt) {
    test::createSchemaTables(*db, {"auftragdetail2", "stundenzuschläge"});
    const qint64 o = order({{"auf_nstatus", 3011}});
    const qint64 andere = order({{"auf_nstatus", 3011}});
    const qint64 w1 = insert("auftragdetail2", {{"adt_naufid", o}, {"adt_nperid", 7}});
    const qint64 w2 = insert("auftragdetail2", {{"adt_naufid", o}, {"adt_nperid", 8}});
    // This worker row belongs to the other order but has the same adt_nperid as w1. Surcharges
    // matched by person instead of by worker row would wrongly include it.
    const qint64 fremd = insert("auftragdetail2", {{"adt_naufid", andere}, {"adt_nperid", 7}});
    // Two wage types on the first worker row and one on the second: the delete has to follow every
    // worker row and take all surcharges of each.
    const std::vector<qint64> zuschlaege{insert("stundenzuschläge", {{"std_nadtid", w1}, {"std_nlohid", 5}, {"std_nsatz", 25}}),
                                         insert("stundenzuschläge", {{"std_nadtid", w1}, {"std_nlohid", 6}, {"std_nsatz", 50}}),
                                         insert("stundenzuschläge", {{"std_nadtid", w2}, {"std_nlohid", 5}, {"std_nbetrag", 3}})};
    const qint64 fremderZuschlag = insert("stundenzuschläge", {{"std_nadtid", fremd}, {"std_nlohid", 5}});
    for (const bool restoring : {false, true}) {
        SCOPED_TRACE(restoring ? "restored" : "deleted");
        if (restoring) {
            ASSERT_TRUE(restore("auftrag", 3011, {o}).ok);
        } else {
            messages.answerMessage(frame::ResultYes);
            // The request names the worker rows alone. The surcharges have no column for the order
            // and can be reached just through std_nadtid.
            ASSERT_EQ(erase(request("auftrag", 3011, {o}, {QStringLiteral("auftragdetail2,adt_naufid")})).deleted, 1);
        }
        for (const qint64 w : {w1, w2})
            EXPECT_EQ(live("auftragdetail2", w), restoring);
        for (const qint64 z : zuschlaege)
            EXPECT_EQ(live("stundenzuschläge", z), restoring) << z;
        // Checked in both rounds, since a restore that reaches too far would be as wrong as such a
        // delete.
        EXPECT_TRUE(live("auftragdetail2", fremd));
        EXPECT_TRUE(live("stundenzuschläge", fremderZuschlag));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// The TEST_P bodies above run once for each engine that engines() returns; without this line they
// would not run at all.
INSTANTIATE_TEST_SUITE_P(Engines, EntryDelete, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
