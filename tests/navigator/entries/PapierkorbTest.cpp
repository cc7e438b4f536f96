/*
 * Drives delete and restore of navigator entries against a database and compares the rows,
 * quantities and messages afterwards. A test inserts a document with its dependent rows, deletes
 * it through `erase` with the Yes answer set beforehand, and passes the same table, type number
 * and id to `restore`. Rows deleted with `deleteAlone` leave no bin record, which is how the tests
 * create deletions that a restore must not undo or can undo only in part. The registered routines
 * for positions and rechecks have to be in place before the delete or restore that uses them.
 */
#include "DeleteTenant.h"

#include "frame/data/StandardHooks.h"
#include "stock/LagBuchen.h"
#include "stock/StockInvariants.h"
#include "platform/db/DataSession.h"

using namespace mivo;
using mivo::test::DeleteTenant;
using mivo::test::dec;

namespace {

class Papierkorb : public DeleteTenant {
protected:
    // Deleted through the pipeline, as a user deleting one row on its own would.
    void deleteAlone(const char* table, qint64 id) {
        db::DataSession s(*db);
        // The hooks have to be on the session before deleteWhere, or the row would be deleted
        // without them and without kUser.
        frame::attachStandardHooks(s, kUser);
        const QString t = QString::fromLatin1(table);
        // The key field comes from the table's metadata, so the helper takes just a table name and
        // an id.
        s.deleteWhere(t, db::Database::quote(s.tableMeta(t).keyField) + QStringLiteral(" = ?"), {id});
    }
    qint64 liveFilings(qint64 entry) {
        // The boolean literal is taken from the database object, because engines spell it
        // differently.
        return count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND row_deleted = %1").arg(db->falseLiteral()), {entry});
    }
    // Fixed to three decimals, so a quantity of 4 compares as "4.000" whatever scale the engine
    // hands back.
    QString ordered(qint64 art) { return stock->value("artikel", art, "art_nbestellt").toDecimal().toString(3); }
};

// The restore brings back what the delete marked and nothing the user had deleted before, and
// works the ordered quantity out again.
TEST_P(Papierkorb, RestoreUndoesExactlyTheRecordedDelete) {
    const qint64 art = stock->article(QStringLiteral("A1"));
    const qint64 purchase = insert("bestell", {{"bes_nstatus", 0}});
    const qint64 early = insert("bestelldetails", {{"bdt_nbesid", purchase}, {"bdt_nartid", art}, {"bdt_nmenge", 3}});
    const qint64 kept = insert("bestelldetails", {{"bdt_nbesid", purchase}, {"bdt_nartid", art}, {"bdt_nmenge", 4}});
    const qint64 a = insert("kategorien", {{"kat_ntyp", 12}});
    const qint64 b = insert("kategorien", {{"kat_ntyp", 12}});
    const qint64 fa = insert("katzuordnung", {{"akt_nzuord", purchase}, {"akt_nkatid", a}, {"akt_nstatus", 12}});
    insert("katzuordnung", {{"akt_nzuord", purchase}, {"akt_nkatid", b}, {"akt_nstatus", 12}});
    // Both rows go before the purchase is erased, so its bin record cannot contain them. After the
    // restore the position over 3 and the filing in folder a must therefore still be deleted.
    deleteAlone("bestelldetails", early);
    deleteAlone("katzuordnung", fa);
    {
        db::DataSession s(*db);
        // Sets the starting value from the live positions: 3 + 4 were inserted and the 3 is
        // deleted, which leaves 4. The block ends the session before the quantity is read.
        navigator::recomputeOrdered(s, {art});
    }
    ASSERT_EQ(ordered(art), QStringLiteral("4.000"));

    // The answer must be set before the call, since the confirmation comes up while `erase` is
    // running. It is set again ahead of each further delete.
    messages.answerMessage(frame::ResultYes);
    // The string pairs a dependent table with the field that points at the entry, here
    // bestelldetails by bdt_nbesid. The result counts entries and not rows: it is 1 although a
    // position and a filing are deleted along with the purchase.
    EXPECT_EQ(erase(request("bestell", 12, {purchase}, {QStringLiteral("bestelldetails,bdt_nbesid")})).deleted, 1);
    EXPECT_FALSE(live("bestelldetails", kept));
    EXPECT_EQ(liveFilings(purchase), 0);
    EXPECT_EQ(ordered(art), QStringLiteral("0.000"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM papierkorb WHERE pap_ctable = 'bestell' AND pap_nloeid = ? AND pap_nuser = ?"), {purchase, kUser}), 1);

    const navigator::RestoreOutcome out = restore("bestell", 12, {purchase});
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.restored, 1);
    EXPECT_TRUE(live("bestell", purchase));
    EXPECT_TRUE(live("bestelldetails", kept));
    EXPECT_FALSE(live("bestelldetails", early));
    // One and not two: the filing in folder b returns, fa does not.
    EXPECT_EQ(liveFilings(purchase), 1);
    EXPECT_FALSE(live("katzuordnung", fa));
    EXPECT_EQ(ordered(art), QStringLiteral("4.000"));
    EXPECT_EQ(binRows(), 1);  // the bin row stays as history
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// Deleting a return recomputes the order position it points to from the remaining returns, and
// a cost line's purchase position gets its taken-over quantity back on restore.
TEST_P(Papierkorb, ParentAndTakenOverQuantitiesFollowDeleteAndRestore) {
    const qint64 order = insert("bestell", {{"bes_nstatus", 0}});
    // The starting values already contain the rows inserted below: bdt_nmenge3 is 5 for the
    // returns of 2 and 3, and bdt_nueber is 6 including the 1.5 of the cost line.
    const qint64 parent = insert("bestelldetails", {{"bdt_nbesid", order}, {"bdt_nmenge", 10}, {"bdt_nmenge3", 5}, {"bdt_nueber", 6}, {"bdt_lgeprueft", true}});
    const qint64 ret1 = insert("bestell", {{"bes_nstatus", 5}});
    const qint64 ret2 = insert("bestell", {{"bes_nstatus", 5}});
    insert("bestelldetails", {{"bdt_nbesid", ret1}, {"bdt_nparent", parent}, {"bdt_nmenge", 2}});
    insert("bestelldetails", {{"bdt_nbesid", ret2}, {"bdt_nparent", parent}, {"bdt_nmenge", 3}});
    const qint64 job = insert("auftrag", {{"auf_nstatus", 11}});
    insert("materf", {{"maf_naufid", job}, {"maf_nbdtid", parent}, {"maf_nmenge", 1.5}});
    auto q = [&](const char* field) { return stock->value("bestelldetails", parent, field).toDecimal().toString(3); };

    messages.answerMessage(frame::ResultYes);
    erase(request("bestell", 5012, {ret1}, {QStringLiteral("bestelldetails,bdt_nbesid")}));
    EXPECT_EQ(q("bdt_nmenge3"), QStringLiteral("3.000"));
    messages.answerMessage(frame::ResultYes);
    erase(request("bestell", 5012, {ret2}, {QStringLiteral("bestelldetails,bdt_nbesid")}));
    EXPECT_EQ(q("bdt_nmenge3"), QStringLiteral("0.000"));
    // Only ret1 comes back while ret2 stays deleted, so the sum over live returns goes 5, 3, 0 and
    // then 2. Putting the old value 5 back would be wrong here.
    EXPECT_TRUE(restore("bestell", 5012, {ret1}).ok);
    EXPECT_EQ(q("bdt_nmenge3"), QStringLiteral("2.000"));

    messages.answerMessage(frame::ResultYes);
    erase(request("auftrag", 11, {job}, {QStringLiteral("materf,maf_naufid")}));
    // 6 less the 1.5 of the deleted cost line gives 4.5. The delete also clears bdt_lgeprueft on
    // the purchase position, and the restore adds the 1.5 again.
    EXPECT_EQ(q("bdt_nueber"), QStringLiteral("4.500"));
    EXPECT_FALSE(stock->value("bestelldetails", parent, "bdt_lgeprueft").toBool());
    EXPECT_TRUE(restore("auftrag", 11, {job}).ok);
    EXPECT_EQ(q("bdt_nueber"), QStringLiteral("6.000"));
}

TEST_P(Papierkorb, AnEntryDeletedWithoutARecordGetsOnlyItsOwnRowBack) {
    const qint64 o = insert("auftrag", {{"auf_nstatus", 11}});
    const qint64 pos = insert("auftragdetail", {{"adt_naufid", o}});
    // Position and order are deleted in separate calls, so no bin row ties them together. The
    // restore then knows just the id it was given and leaves the position deleted.
    deleteAlone("auftragdetail", pos);
    deleteAlone("auftrag", o);
    EXPECT_TRUE(restore("auftrag", 11, {o}).ok);
    EXPECT_TRUE(live("auftrag", o));
    EXPECT_FALSE(live("auftragdetail", pos));
}

TEST_P(Papierkorb, ARowOpenElsewhereIsNotRestored) {
    const qint64 o = insert("auftrag", {{"auf_nstatus", 11}});
    deleteAlone("auftrag", o);
    // The lock is claimed for user 9, and the refusal text takes the name Karl from this row.
    person(9, QStringLiteral("Karl"));
    // A second connection with its own lock service holds the row as another user would. The locks
    // object is declared last because it refers to the other two and has to be destroyed before
    // them.
    auto otherDb = scratch->connect();
    auto otherService = db::RecordLockService::open(scratch->info());
    frame::RecordLocks otherLocks(*otherDb, *otherService);
    ASSERT_EQ(otherLocks.claim(QStringLiteral("auftrag"), o, 9, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::Held);
    EXPECT_FALSE(restore("auftrag", 11, {o}).ok);
    EXPECT_FALSE(live("auftrag", o));
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Diese Datensatz ist zur Zeit durch Karl geöffnet und kann nicht wiederhergestellt werden !"));
    otherLocks.releaseAll();
}

// A failure at any write of a restore leaves the delivery note, its positions, filings and
// stock as the delete left them; once the failure is gone the same restore goes through.
TEST_P(Papierkorb, AFailureAtAnyStepOfTheRestoreLeavesNothingChanged) {
    const qint64 place = stock->place(QStringLiteral("P"), true);
    const qint64 art = stock->article(QStringLiteral("A1"));
    const qint64 parcel = stock->parcel(art, place, "10");
    const qint64 folder = insert("kategorien", {{"kat_ntyp", 14}});
    const qint64 note = insert("auftrag", {{"auf_nstatus", 14}});
    const qint64 pos = insert("auftragdetail", {{"adt_naufid", note}, {"adt_nartid", art}});
    const qint64 filing = insert("katzuordnung", {{"akt_nzuord", note}, {"akt_nkatid", folder}, {"akt_nstatus", 14}});
    stock::StockContext c = test::stockContext(*db);
    stock::Buchung issue;
    // The movement carries the id of the delivery note negated. It takes 5 out of the parcel of
    // 10; the delete puts them back (10), and a successful restore issues them again (5).
    issue.nbdtid = -note;
    issue.nartid = art;
    issue.nmenge = dec("-5");
    issue.nplaid = place;
    ASSERT_TRUE(stock::lagbuchen(c, issue).wentThrough());
    // Marks the live positions of the document and appends them to the caller's list without
    // touching what is already there. Rows missing from that list would not be recorded for the
    // restore. The empty string returned means no refusal.
    navigator::registerPositionDelete([](db::DataSession& s, qint64 document, std::vector<navigator::MarkedRow>& marked) {
        navigator::BinRecord r;
        navigator::markDeleted(s, QStringLiteral("auftragdetail"), navigator::liveKeys(s, QStringLiteral("auftragdetail"), QStringLiteral("adt_naufid = ?"), {document}), r);
        marked.insert(marked.end(), r.marked.begin(), r.marked.end());
        return QString();
    });
    messages.answerMessage(frame::ResultYes);
    ASSERT_EQ(erase(request("auftrag", 14, {note}, {QStringLiteral("auftragdetail,adt_naufid")})).deleted, 1);
    ASSERT_EQ(stock->stock(parcel), dec("10"));

    // Each row names a table and an operation that the restore has to perform. If the restore did
    // not write there, nothing would fail and the EXPECT_FALSE on its result would report it.
    const FailingWrite cases[] = {
        {"the entry's mark", QStringLiteral("auftrag"), QStringLiteral("UPDATE")},
        {"folder assignments", QStringLiteral("katzuordnung"), QStringLiteral("UPDATE")},
        {"dependent positions", QStringLiteral("auftragdetail"), QStringLiteral("UPDATE")},
        {"stock posted again", QStringLiteral("lagerbewegungen"), QStringLiteral("INSERT")},
        {"stock parcel", QStringLiteral("artlager"), QStringLiteral("UPDATE")},
        {"deletion log", QStringLiteral("loeschprotokoll"), QStringLiteral("INSERT")},
        {"change history", QStringLiteral("histuser"), QStringLiteral("INSERT")},
    };
    // Counted after the delete, so that the rows written by the delete itself belong to the
    // baseline.
    const qint64 movements = stock->count("lagerbewegungen");
    const auto rows = [&](const char* table) { return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))); };
    const qint64 logRows = rows("loeschprotokoll"), historyRows = rows("histuser");
    for (const FailingWrite& k : cases) {
        failWrites(k.table, k.operation);
        const navigator::RestoreOutcome out = restore("auftrag", 14, {note});
        // Lifted right after the call and before the checks, so that the next case meets a single
        // failing table.
        stopFailing(k.table);
        EXPECT_FALSE(out.ok) << k.step;
        EXPECT_EQ(out.restored, 0) << k.step;
        EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Der Eintrag wurde nicht wiederhergestellt.")) << k.step;
        EXPECT_FALSE(live("auftrag", note)) << k.step;
        EXPECT_FALSE(live("auftragdetail", pos)) << k.step;
        EXPECT_FALSE(live("katzuordnung", filing)) << k.step;
        // Still 10: a 5 here would mean that the goods were issued again although the note stayed
        // deleted.
        EXPECT_EQ(stock->stock(parcel), dec("10")) << k.step;
        EXPECT_EQ(stock->count("lagerbewegungen"), movements) << k.step;
        EXPECT_EQ(rows("loeschprotokoll"), logRows) << k.step;
        EXPECT_EQ(rows("histuser"), historyRows) << k.step;
    }
    // Runs on the bin record the seven failed attempts have already used, so a failed restore must
    // not consume or change it.
    EXPECT_TRUE(restore("auftrag", 14, {note}).ok);
    EXPECT_TRUE(live("auftrag", note));
    EXPECT_TRUE(live("auftragdetail", pos));
    EXPECT_TRUE(live("katzuordnung", filing));
    EXPECT_EQ(stock->stock(parcel), dec("5"));
    EXPECT_TRUE(stock::checkStockInvariants(*db, art).isEmpty());
}

// Deleting and restoring a payment recheck the documents that name it and the one it was for;
// without the recheck, or when it refuses, the payment stays as it was.
TEST_P(Papierkorb, APaymentsDocumentsAreRecheckedOnDeleteAndRestore) {
    const qint64 invoice = insert("auftrag", {{"auf_nstatus", 13}});
    // The links run both ways: the payment points to invoice by zah_naufid, while named1 and
    // named2 point to the payment by auf_nzahid. The recheck has to follow both.
    const qint64 payment = insert("zahlungen", {{"zah_naufid", invoice}});
    const qint64 named1 = insert("auftrag", {{"auf_nstatus", 13}, {"auf_nzahid", payment}});
    const qint64 named2 = insert("auftrag", {{"auf_nstatus", 13}, {"auf_nzahid", payment}});
    insert("auftrag", {{"auf_nstatus", 13}});  // another invoice: not rechecked
    std::vector<qint64> rechecked;
    QString answer;
    const auto registerRecheck = [&] {
        // Reads answer when it is called, not when it is registered, so a refusal set after
        // registering still takes effect.
        navigator::registerDocumentRecheck([&](db::DataSession&, qint64 document) {
            rechecked.push_back(document);
            return answer;
        });
    };
    std::vector<qint64> documents{invoice, named1, named2};
    // The comparisons below are exact: the recheck must reach the three documents once each and in
    // ascending id order.
    std::sort(documents.begin(), documents.end());

    const struct {
        const char* name;
        bool routine;
        QString refusal;
        QString detail;  // the reason below "Der Eintrag wurde nicht gelöscht."
    } refused[] = {{"no recheck", false, {}, QStringLiteral("Die Funktion „pos_pruefen“ ist nicht verfügbar.")},
                   {"recheck refuses", true, QStringLiteral("Beleg gesperrt"), QStringLiteral("Beleg gesperrt")}};
    for (const auto& k : refused) {
        if (k.routine)
            registerRecheck();
        else
            navigator::registerDocumentRecheck({});
        answer = k.refusal;
        messages.answerMessage(frame::ResultYes);
        const navigator::DeleteOutcome out = erase(request("zahlungen", 65, {payment}));
        EXPECT_EQ(out.deleted, 0) << k.name;
        EXPECT_TRUE(live("zahlungen", payment)) << k.name;
        // The refusal must leave neither a deletion mark nor a bin row, as a bin row alone would
        // record a delete that did not happen.
        EXPECT_EQ(binRows(), 0) << k.name;
        EXPECT_EQ(messages.shown().back().text, QStringLiteral("Der Eintrag wurde nicht gelöscht.")) << k.name;
        EXPECT_EQ(messages.shown().back().detail, k.detail) << k.name;
    }

    answer.clear();
    registerRecheck();
    // The refusing case above has already pushed ids; without this they would still be in the list
    // when it is compared.
    rechecked.clear();
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(erase(request("zahlungen", 65, {payment})).deleted, 1);
    EXPECT_FALSE(live("zahlungen", payment));
    EXPECT_EQ(rechecked, documents);
    EXPECT_EQ(binRows(), 1);

    // Emptied again, so that the list holds just the calls made by the restore.
    rechecked.clear();
    EXPECT_TRUE(restore("zahlungen", 65, {payment}).ok);
    EXPECT_TRUE(live("zahlungen", payment));
    EXPECT_EQ(rechecked, documents);
}

INSTANTIATE_TEST_SUITE_P(Engines, Papierkorb, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
