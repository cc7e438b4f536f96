#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/platform/db/DbFixtures.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QThread>
#include <future>
#include <thread>

using namespace mivo;
using db::Value;

namespace {

const QString kAdresse = QStringLiteral("adresse");
const QString kName = QStringLiteral("adr_cname");
const QString kAnzahl = QStringLiteral("adr_ianzahl");

// Two workstations on one tenant database, each with its own connection and session.
class CommitTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        dbA = scratch->connect();
        dbB = scratch->connect();
        catalog.add(test::tableMeta("histlog", "his_",
                                    {test::field("his_ctable", db::FieldType::Character, 30),
                                     test::field("his_nrecid", db::FieldType::Integer),
                                     test::field("his_changes", db::FieldType::Memo)}));
        catalog.createAll(*dbA);
        db::createTableFromMeta(*dbA, *catalog.table(QStringLiteral("histlog")));
        dbA->setCatalog(&catalog);
        dbB->setCatalog(&catalog);
        db::DataSession s(*dbA);
        db::Cursor& c = s.openTable(kAdresse);
        c.append();
        c.setValue(kName, Value("Meyer"));
        ASSERT_TRUE(s.commitAll());
        id = c.id();
    }

    QVariant stored(const QString& field) {
        return dbA->scalar(QStringLiteral("SELECT %1 FROM \"adresse\" WHERE \"adr_nid\" = ?").arg(db::Database::quote(field)),
                           {id});
    }

    // A sets the name and B the count of the same row; A saves first, B's save merges both.
    void saveNameThenCount(db::DataSession& a, db::DataSession& b, db::Cursor*& ca, db::Cursor*& cb) {
        ca = &a.openTable(kAdresse);
        cb = &b.openTable(kAdresse);
        ca->setValue(kName, Value("Meier"));
        cb->setValue(kAnzahl, Value(3));
        ASSERT_TRUE(a.commitAll());
        const db::CommitResult r = b.commitAll();
        ASSERT_TRUE(r) << r.error.toStdString();
        EXPECT_EQ(stored(kName).toString(), QStringLiteral("Meier"));
        EXPECT_EQ(stored(kAnzahl).toInt(), 3);
    }

    test::FixtureCatalog catalog;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> dbA, dbB;
    qint64 id = 0;
};

}  // namespace

TEST_P(CommitTest, DifferentFieldsOfOneRowMergeSilently) {
    db::DataSession a(*dbA), b(*dbB);
    db::Cursor *pa = nullptr, *pb = nullptr;
    ASSERT_NO_FATAL_FAILURE(saveNameThenCount(a, b, pa, pb));
    db::Cursor& cb = *pb;
    EXPECT_EQ(cb.value(kName), Value("Meier"));  // the buffer now shows the merged row
    // and B's next edit is checked against the merged version, not refused
    cb.setValue(kAnzahl, Value(4));
    EXPECT_TRUE(b.commitAll());
    EXPECT_EQ(stored(QStringLiteral("row_version")).toInt(), 3);
}

TEST_P(CommitTest, SameFieldIsAReportedConflictAndNothingOfTheCommitIsWritten) {
    db::DataSession a(*dbA), b(*dbB);
    db::Cursor& ca = a.openTable(kAdresse);
    db::Cursor& cb = b.openTable(kAdresse);
    ca.setValue(kName, Value("Meier"));
    cb.setValue(kName, Value("Maier"));
    db::Cursor& order = b.openTable(QStringLiteral("auftrag"), {}, db::OpenSpec::none());
    order.append();
    order.setValue(QStringLiteral("auf_cnummer"), Value("A-1"));
    ASSERT_TRUE(a.commitAll());

    const db::CommitResult r = b.commitAll();
    ASSERT_FALSE(r);
    ASSERT_EQ(r.conflicts.size(), 1u);
    const db::Conflict& c = r.conflicts.front();
    EXPECT_EQ(c.table, kAdresse);
    EXPECT_EQ(c.id, id);
    ASSERT_EQ(c.fields.size(), 1u);
    EXPECT_EQ(c.fields[0].field, kName);
    EXPECT_EQ(c.fields[0].original, Value("Meyer"));
    EXPECT_EQ(c.fields[0].mine, Value("Maier"));
    EXPECT_EQ(c.fields[0].theirs, Value("Meier"));
    EXPECT_TRUE(r.error.contains(kName)) << r.error.toStdString();
    EXPECT_EQ(r.errorKind, db::DbErrorKind::Conflict);

    // nothing written, nothing lost
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Meier"));
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"auftrag\"")).toInt(), 0);
    EXPECT_TRUE(b.hasPendingChanges());
    EXPECT_EQ(cb.value(kName), Value("Maier"));
    EXPECT_EQ(order.rowCount(), 1);

    // only an explicit choice overwrites
    db::CommitOptions overwrite;
    overwrite.overwrite = true;
    ASSERT_TRUE(b.commitAll(overwrite));
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Maier"));
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"auftrag\"")).toInt(), 1);
}

TEST_P(CommitTest, TheSameChangeOnBothSidesIsAConflictAsIsADeletionMeanwhile) {
    {
        // both counted 0 -> 1 from the same reading: acknowledging both would lose one
        db::DataSession a(*dbA), b(*dbB);
        a.openTable(kAdresse).setValue(kAnzahl, Value(1));
        b.openTable(kAdresse).setValue(kAnzahl, Value(1));
        ASSERT_TRUE(a.commitAll());
        const db::CommitResult r = b.commitAll();
        ASSERT_FALSE(r);
        ASSERT_EQ(r.conflicts.size(), 1u);
        EXPECT_EQ(r.conflicts[0].fieldNames(), QStringList{kAnzahl});
        EXPECT_EQ(r.conflicts[0].fields[0].theirs, Value(1));
    }
    db::DataSession a(*dbA), b(*dbB);
    a.openTable(kAdresse).markDeleted();
    b.openTable(kAdresse).setValue(kAnzahl, Value(2));
    ASSERT_TRUE(a.commitAll());
    const db::CommitResult r = b.commitAll();
    ASSERT_FALSE(r);
    ASSERT_EQ(r.conflicts.size(), 1u);
    EXPECT_TRUE(r.conflicts[0].rowGone);
    EXPECT_EQ(stored(kAnzahl).toInt(), 1);
}

TEST_P(CommitTest, ACommitFailingInItsThirdTableWritesNothing) {
    db::DataSession s(*dbA);
    db::Cursor& adr = s.openTable(kAdresse);
    adr.setValue(kName, Value("Neu"));
    db::Cursor& head = s.openTable(QStringLiteral("auftrag"), {}, db::OpenSpec::none());
    const qint64 headId = head.append();
    db::Cursor& pos = s.openTable(QStringLiteral("auftragpos"), {}, db::OpenSpec::none());
    for (int i = 0; i < 2; ++i) {  // the same position twice: the unique index refuses it
        pos.append();
        pos.setValue(QStringLiteral("apo_naufid"), Value(headId));
        pos.setValue(QStringLiteral("apo_npos"), Value(1));
    }
    const db::CommitResult r = s.commitAll();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.errorKind, db::DbErrorKind::Constraint);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Meyer"));
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"auftrag\"")).toInt(), 0);
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"auftragpos\"")).toInt(), 0);
    EXPECT_TRUE(adr.hasPendingChanges() && head.hasPendingChanges() && pos.hasPendingChanges());

    // corrected, the same buffers commit; the keys drawn before the failure stay unique
    pos.go(1);
    pos.setValue(QStringLiteral("apo_npos"), Value(2));
    ASSERT_TRUE(s.commitAll());
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"auftragpos\"")).toInt(), 2);
    EXPECT_GT(head.append(), headId);
    EXPECT_EQ(stored(QStringLiteral("row_version")).toInt(), 1);
}

TEST_P(CommitTest, ACommitInsideATransactionThatRollsBackStaysPending) {
    db::DataSession s(*dbA);
    db::Cursor& adr = s.openTable(kAdresse);
    adr.setValue(kName, Value("Meier"));
    const qint64 added = adr.append();
    adr.setValue(kName, Value("Neu"));
    dbA->begin();
    ASSERT_TRUE(s.commitAll());
    EXPECT_FALSE(s.hasPendingChanges());
    adr.go(0);
    adr.setValue(kAnzahl, Value(7));  // edited after the inner commit
    dbA->rollback();

    // nothing written, and nothing lost: both rows are pending again, with the later edit
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Meyer"));
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"adresse\"")).toInt(), 1);
    ASSERT_TRUE(s.hasPendingChanges());
    adr.go(0);
    EXPECT_EQ(adr.fieldState(kName), db::FieldState::Changed);
    EXPECT_EQ(adr.oldValue(kName), Value("Meyer"));
    ASSERT_TRUE(adr.locateById(added));
    EXPECT_EQ(adr.deletionState(), db::FieldState::Appended);
    ASSERT_TRUE(s.commitAll());
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Meier"));
    EXPECT_EQ(stored(kAnzahl).toInt(), 7);
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT \"adr_cname\" FROM \"adresse\" WHERE \"adr_nid\" = ?"), {added})
                  .toString(),
              QStringLiteral("Neu"));
}

namespace {
// Stamps every row and writes one history row per change through the context.
class RecordingHook : public db::CommitHook {
public:
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table->name == kAdresse && change.kind != db::RowChangeKind::Deleted)
            change.newValues[std::size_t(change.fieldIndex(kAnzahl))] = Value(42);
    }
    void afterWrite(const db::RowChange& change, db::CommitContext& context) override {
        if (change.table->name == QLatin1String("histlog"))
            return;
        QStringList lines;
        for (int i = 0; i < int(change.newValues.size()); ++i)
            if (change.fieldChanged(i))
                lines << change.table->fields[std::size_t(i)].name + QLatin1Char(':') +
                             change.oldValue(i).displayText() + QStringLiteral("->") + change.newValue(i).displayText();
        static const char* kinds[] = {"neu", "geändert", "gelöscht", "wiederhergestellt"};
        lines.prepend(QString::fromUtf8(kinds[int(change.kind)]));
        context.insertRow(QStringLiteral("histlog"), {{QStringLiteral("his_ctable"), change.table->name},
                                                     {QStringLiteral("his_nrecid"), change.id},
                                                     {QStringLiteral("his_changes"), lines.join(u'|')}});
    }
};
}  // namespace

TEST_P(CommitTest, HooksSeeEveryRowAndWriteInsideTheTransaction) {
    RecordingHook hook;
    auto history = [&] {
        QStringList out;
        QSqlQuery q = dbA->exec(QStringLiteral("SELECT \"his_changes\" FROM \"histlog\" ORDER BY \"his_nid\""));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    db::DataSession s(*dbA);
    s.pipeline().add(&hook);
    db::Cursor& c = s.openTable(kAdresse);
    c.setValue(kName, Value("Meier"));
    ASSERT_TRUE(s.commitAll());
    EXPECT_EQ(c.value(kAnzahl), Value(42));  // the hook's stamp reached the buffer
    EXPECT_EQ(stored(kAnzahl).toInt(), 42);
    EXPECT_EQ(history(), (QStringList{QStringLiteral("geändert|adr_cname:Meyer->Meier|adr_ianzahl:0->42")}));

    // set-oriented writes select their rows and run the pipeline per row
    dbA->exec(QStringLiteral("DELETE FROM \"histlog\""));
    c.append();
    c.setValue(kName, Value("Zweiter"));
    ASSERT_TRUE(s.commitAll());
    EXPECT_EQ(s.deleteWhere(kAdresse, QStringLiteral("\"adr_cname\" LIKE ?"), {QStringLiteral("%e%")}), 2);
    EXPECT_EQ(s.restoreWhere(kAdresse, QStringLiteral("\"adr_cname\" = ?"), {QStringLiteral("Meier")}), 1);
    EXPECT_EQ(s.updateWhere(kAdresse, {{kName, QStringLiteral("Alle")}}, {}), 1);  // only live rows
    const QStringList h = history();
    EXPECT_EQ(h.count(QStringLiteral("gelöscht")), 2) << h.join(u'\n').toStdString();
    EXPECT_EQ(h.count(QStringLiteral("wiederhergestellt")), 1);
    EXPECT_TRUE(h.contains(QStringLiteral("geändert|adr_cname:Meier->Alle")));

    // a hook that fails rolls everything back, its own rows included
    class Failing : public db::CommitHook {
        void afterWrite(const db::RowChange&, db::CommitContext&) override {
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Haken fehlgeschlagen"));
        }
    } failing;
    s.pipeline().add(&failing);
    const int before = dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"histlog\"")).toInt();
    ASSERT_TRUE(c.requery());
    c.first();
    c.setValue(kName, Value("Nie"));
    const db::CommitResult r = s.commitAll();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, QStringLiteral("Haken fehlgeschlagen"));
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"histlog\"")).toInt(), before);
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Alle"));
    s.pipeline().remove(&failing);
    s.pipeline().remove(&hook);
}

namespace {
const QString kOrt = QStringLiteral("adr_cort");
const QString kMenge = QStringLiteral("adr_nmenge");

// Writes the program's value of its session into every adresse row it saves, as the stamps do.
class MarkHook : public db::CommitHook {
public:
    explicit MarkHook(const char* mark) : mark_(QString::fromUtf8(mark)) {}
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table->name == kAdresse && change.kind != db::RowChangeKind::Deleted)
            change.newValues[std::size_t(change.fieldIndex(kOrt))] = Value(mark_);
    }

private:
    QString mark_;
};
}  // namespace

TEST_P(CommitTest, ValuesSetByHooksNeverConflictAndTheSavingSideWins) {
    MarkHook markA("von A"), markB("von B");
    db::DataSession a(*dbA), b(*dbB);
    a.pipeline().add(&markA);
    b.pipeline().add(&markB);
    db::Cursor *pa = nullptr, *pb = nullptr;
    ASSERT_NO_FATAL_FAILURE(saveNameThenCount(a, b, pa, pb));
    db::Cursor &ca = *pa, &cb = *pb;
    EXPECT_EQ(stored(kOrt).toString(), QStringLiteral("von B"));
    EXPECT_EQ(cb.value(kOrt), Value("von B"));

    // A commit that goes back with its caller's transaction leaves the program's values
    // out of the pending edits: a later merge does not take them for the user's.
    dbA->begin();
    ca.setValue(kMenge, Value(5));
    ASSERT_TRUE(a.commitAll());
    dbA->rollback();
    EXPECT_EQ(ca.fieldState(kOrt), db::FieldState::Unchanged);
    EXPECT_EQ(ca.fieldState(kMenge), db::FieldState::Changed);
    cb.setValue(kName, Value("Maier"));
    ASSERT_TRUE(b.commitAll());
    const db::CommitResult again = a.commitAll();
    ASSERT_TRUE(again) << again.error.toStdString();
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Maier"));
    EXPECT_EQ(stored(kMenge).toInt(), 5);
    EXPECT_EQ(stored(kOrt).toString(), QStringLiteral("von A"));
}

TEST_P(CommitTest, ARolledBackCommitTakesBackWhatItWroteAndKeepsTheEditsMadeSince) {
    // After the inner commit the user edits one field; the caller's transaction then rolls back.
    const struct {
        const char* name;
        const QString* edited;
        const char* editedTo;
    } cases[] = {
        {"another field edited", &kName, "Später"},
        {"the stamped field edited", &kOrt, "von Hand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkHook mark("von A");
        db::DataSession a(*dbA);
        a.pipeline().add(&mark);
        db::Cursor& ca = a.openTable(kAdresse);
        const Value ortBefore = ca.value(kOrt), nameBefore = ca.value(kName);
        ca.setValue(kMenge, Value(5));
        dbA->begin();
        ASSERT_TRUE(a.commitAll());
        EXPECT_EQ(ca.value(kOrt), Value("von A"));
        ca.setValue(*c.edited, Value(c.editedTo));
        dbA->rollback();

        const bool ortEdited = c.edited == &kOrt;
        EXPECT_EQ(ca.value(kOrt).toString(), ortEdited ? QString::fromUtf8(c.editedTo) : ortBefore.toString());
        EXPECT_EQ(ca.fieldState(kOrt), ortEdited ? db::FieldState::Changed : db::FieldState::Unchanged);
        EXPECT_EQ(ca.value(kName).toString(), ortEdited ? nameBefore.toString() : QString::fromUtf8(c.editedTo));
        EXPECT_EQ(ca.fieldState(kName), ortEdited ? db::FieldState::Unchanged : db::FieldState::Changed);
        EXPECT_EQ(ca.value(kMenge), Value(5));
        EXPECT_EQ(ca.fieldState(kMenge), db::FieldState::Changed);
        EXPECT_EQ(ca.oldValue(kOrt).toString(), ortBefore.toString());
        // Nothing of it was stored; the pending edits are written by the next commit.
        EXPECT_EQ(stored(kOrt).toString().trimmed(), ortBefore.toString().trimmed());
        ASSERT_TRUE(a.commitAll());
        EXPECT_EQ(stored(kMenge).toInt(), 5);
        EXPECT_EQ(stored(kOrt).toString(), QStringLiteral("von A"));
        a.pipeline().remove(&mark);
        ca.setValue(kMenge, Value(0));
        ca.setValue(kName, nameBefore);
        ca.setValue(kOrt, ortBefore);
        ASSERT_TRUE(a.commitAll());
    }
}

TEST_P(CommitTest, WhatHooksPutInIsStoredByTheFieldsRulesOnlyWhereItDiffers) {
    // adr_cort takes 20 characters; the row stores "Berlin", the writer changes the count only.
    const struct {
        const char* mark;
        const char* stored;
    } cases[] = {{"Ein Ort mit zu langem Namen", "Ein Ort mit zu lange"}, {"Berlin", "Berlin"}, {"Bonn", "Bonn"}};
    qint64 count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        ++count;
        dbA->exec(QStringLiteral("UPDATE \"adresse\" SET \"adr_cort\" = 'Berlin' WHERE \"adr_nid\" = ?"), {id});
        MarkHook mark(c.mark);
        db::DataSession a(*dbA);
        a.pipeline().add(&mark);
        db::Cursor& ca = a.openTable(kAdresse);
        const qint64 version = dbA->scalar(QStringLiteral("SELECT \"row_version\" FROM \"adresse\" WHERE \"adr_nid\" = ?"), {id}).toLongLong();
        ca.setValue(kAnzahl, Value(count));
        ASSERT_TRUE(a.commitAll());
        EXPECT_EQ(stored(kOrt).toString(), QString::fromUtf8(c.stored));
        EXPECT_EQ(ca.value(kOrt).toString(), QString::fromUtf8(c.stored));
        EXPECT_EQ(stored(kAnzahl).toInt(), count);
        EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT \"row_version\" FROM \"adresse\" WHERE \"adr_nid\" = ?"), {id}).toLongLong(),
                  version + 1);
        a.pipeline().remove(&mark);
    }
}

TEST_P(CommitTest, IncrementsAddToTheRowAsStoredAndPassThePipeline) {
    RecordingHook hook;
    db::DataSession a(*dbA), b(*dbB);
    db::Cursor& cb = b.openTable(kAdresse);  // read before any increment
    a.pipeline().add(&hook);
    const QString byId = QStringLiteral("\"adr_nid\" = ?");
    EXPECT_EQ(a.incrementWhere(kAdresse, {{kMenge, 5}, {QStringLiteral("adr_nbetrag"), 0.25}}, byId, {id}), 1);
    EXPECT_EQ(b.incrementWhere(kAdresse, {{kMenge, 2}}, {}), 1);
    EXPECT_EQ(stored(kMenge).toInt(), 7);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("adr_nbetrag")).toDouble(), 0.25);
    const QString history =
        dbA->scalar(QStringLiteral("SELECT \"his_changes\" FROM \"histlog\" ORDER BY \"his_nid\"")).toString();
    EXPECT_TRUE(history.contains(QStringLiteral("adr_nmenge:0->5"))) << history.toStdString();

    // the same field changed from the reading before the increments is a conflict, another merges
    cb.setValue(kMenge, Value(1));
    const db::CommitResult r = b.commitAll();
    ASSERT_FALSE(r);
    ASSERT_EQ(r.conflicts.size(), 1u);
    EXPECT_EQ(r.conflicts[0].fieldNames(), QStringList{kMenge});
    cb.revert();
    cb.setValue(kName, Value("Neu"));
    ASSERT_TRUE(b.commitAll());
    EXPECT_EQ(stored(kMenge).toInt(), 7);
    EXPECT_EQ(cb.value(kMenge).toInt(), 7);

    // refused, with nothing written: no number, an unknown field, past the field's width
    const int version = stored(QStringLiteral("row_version")).toInt();
    for (const QVariantMap& amounts : {QVariantMap{{kName, 1}}, QVariantMap{{QStringLiteral("adr_gibtsnicht"), 1}},
                                       QVariantMap{{kMenge, 99999}}}) {
        try {
            a.incrementWhere(kAdresse, amounts, {});
            ADD_FAILURE() << amounts.firstKey().toStdString();
        } catch (const db::DbError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    EXPECT_EQ(stored(kMenge).toInt(), 7);
    EXPECT_EQ(stored(QStringLiteral("row_version")).toInt(), version);
    a.pipeline().remove(&hook);
}

TEST_P(CommitTest, SetOrientedWritesReachEveryRowOnceAcrossPages) {
    constexpr int kMore = 1203;  // a few pages and a part of one
    {
        db::Transaction tx(*dbA);
        for (int i = 0; i < kMore; ++i)
            dbA->execCached(QStringLiteral("INSERT INTO \"adresse\" (\"adr_nid\", \"adr_cname\") VALUES (?, ?)"),
                            {100000 + i, QStringLiteral("R%1").arg(i)});
        tx.commit();
    }
    db::DataSession s(*dbA);
    const auto count = [&](const QString& where) {
        return dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"adresse\" WHERE ") + where).toInt();
    };
    // the write moves each row out of the condition: none is missed
    EXPECT_EQ(s.updateWhere(kAdresse, {{kAnzahl, 1}}, QStringLiteral("\"adr_ianzahl\" = ?"), {0}), kMore + 1);
    // the write keeps each row in the condition: none is written twice
    EXPECT_EQ(s.incrementWhere(kAdresse, {{kMenge, 1}}, QStringLiteral("\"adr_ianzahl\" = ?"), {1}), kMore + 1);
    EXPECT_EQ(count(QStringLiteral("\"adr_nmenge\" = 1 AND \"row_version\" = 2")), kMore + 1);
    EXPECT_EQ(s.deleteWhere(kAdresse, QStringLiteral("\"adr_nid\" >= ?"), {100000}), kMore);
    EXPECT_EQ(count(QStringLiteral("\"row_deleted\" = ") + dbA->trueLiteral()), kMore);
}

namespace {
// Remembers the server time each write of the session was stamped with.
class TimeHook : public db::CommitHook {
public:
    void beforeWrite(db::RowChange& change, db::CommitContext& context) override {
        if (change.table->name == kAdresse) {
            times.push_back(context.serverTime());
            kinds << QString::number(int(change.kind)) + QLatin1Char('/') + QString::number(change.id);
        }
    }
    std::vector<QDateTime> times;
    QStringList kinds;
};
}  // namespace

// A save waits for another workstation's save for the engine's lock time (the same on both
// engines) and goes through when that one is done; a save that waited its time in vain gets the
// record locks' German message, never the engine's text.
TEST_P(CommitTest, ASecondSaveWaitsForTheFirstAndThenGetsTheLockMessage) {
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    EXPECT_EQ(pg ? dbB->scalar(QStringLiteral("SHOW lock_timeout")).toString() : dbB->scalar(QStringLiteral("PRAGMA busy_timeout")).toString(),
              pg ? QStringLiteral("10s") : QStringLiteral("10000"));
    const auto holdRow = [&](db::Database& holder) {
        holder.begin(db::Database::TxMode::Immediate);
        holder.exec(QStringLiteral("UPDATE \"adresse\" SET \"adr_cname\" = 'Meier', \"row_version\" = \"row_version\" + 1 "
                                   "WHERE \"adr_nid\" = ?"),
                    {id});
    };

    // A save of a moment on a third workstation: B waits for it and then merges its own field in.
    std::promise<void> holding;
    std::thread first([&] {
        auto dbC = scratch->connect();
        holdRow(*dbC);
        holding.set_value();
        QThread::msleep(300);
        dbC->commit();
    });
    holding.get_future().wait();
    db::DataSession b(*dbB);
    db::Cursor& cb = b.openTable(kAdresse);
    cb.setValue(kAnzahl, Value(3));
    const db::CommitResult waited = b.commitAll();
    first.join();
    EXPECT_TRUE(waited) << waited.error.toStdString();
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Meier"));
    EXPECT_EQ(stored(kAnzahl).toInt(), 3);

    // A save longer than the (here short) wait: B gives up with the message, writing nothing.
    dbB->exec(pg ? QStringLiteral("SET lock_timeout = '200ms'") : QStringLiteral("PRAGMA busy_timeout = 200"));
    const QString message = QStringLiteral("Der Datensatz ist durch einen anderen Teilnehmer im Netzwerk gesperrt.");
    holdRow(*dbA);
    cb.setValue(kAnzahl, Value(4));
    const db::CommitResult refused = b.commitAll();
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.errorKind, db::DbErrorKind::Lock);
    EXPECT_EQ(refused.error, message);
    try {
        dbB->exec(QStringLiteral("UPDATE \"adresse\" SET \"adr_ianzahl\" = 5 WHERE \"adr_nid\" = ?"), {id});
        ADD_FAILURE() << "the row was not locked";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Lock);
        EXPECT_EQ(e.message(), message);
    }
    dbA->rollback();
    EXPECT_EQ(stored(kAnzahl).toInt(), 3);
    EXPECT_TRUE(cb.hasPendingChanges());
    ASSERT_TRUE(b.commitAll());
    EXPECT_EQ(stored(kAnzahl).toInt(), 4);
}

TEST_P(CommitTest, OneServerTimeStampsEveryWriteWhileItsScopeLives) {
    TimeHook hook;
    db::DataSession s(*dbA);
    s.pipeline().add(&hook);
    {
        db::Transaction tx(*dbA);
        const db::DataSession::ServerTimeScope scope(s);
        ASSERT_TRUE(scope.time().isValid());
        s.incrementWhere(kAdresse, {{kMenge, 1}}, {});
        QThread::msleep(1100);  // past the next full second of the server's clock
        {
            const db::DataSession::ServerTimeScope inner(s);
            EXPECT_EQ(inner.time(), scope.time());
            s.insertRow(kAdresse, {{kName, QStringLiteral("Zweiter")}});
        }
        s.updateWhere(kAdresse, {{kName, QStringLiteral("Dritter")}}, QStringLiteral("\"adr_cname\" = ?"),
                      {QStringLiteral("Zweiter")});
        EXPECT_EQ(s.serverTime(), scope.time());
        tx.commit();
        ASSERT_EQ(hook.times.size(), 3u) << hook.kinds.join(u' ').toStdString();
        for (const QDateTime& t : hook.times)
            EXPECT_EQ(t, scope.time());
    }
    // without a scope every write asks the server again
    s.incrementWhere(kAdresse, {{kMenge, 1}}, QStringLiteral("\"adr_nid\" = ?"), {id});
    ASSERT_EQ(hook.times.size(), 4u);
    EXPECT_GT(hook.times.back(), hook.times.front());
    s.pipeline().remove(&hook);
}

TEST_P(CommitTest, OneWriteAddsAmountsAndSetsFieldsAndARowIsInsertedWithoutACursor) {
    RecordingHook hook;
    db::DataSession s(*dbA);
    s.pipeline().add(&hook);
    const auto history = [&] {
        QStringList out;
        QSqlQuery q = dbA->exec(QStringLiteral("SELECT \"his_changes\" FROM \"histlog\" ORDER BY \"his_nid\""));
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    const QString byId = QStringLiteral("\"adr_nid\" = ?");
    const int version = stored(QStringLiteral("row_version")).toInt();
    // amounts and fields of one row: one write, one history row
    EXPECT_EQ(s.incrementWhere(kAdresse, {{kMenge, 5}}, byId, {id}, {{kName, QStringLiteral("Meier")}}), 1);
    EXPECT_EQ(stored(kMenge).toInt(), 5);
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Meier"));
    EXPECT_EQ(stored(QStringLiteral("row_version")).toInt(), version + 1);
    EXPECT_EQ(history().join(u'#').toStdString(), "geändert|adr_cname:Meyer->Meier|adr_nmenge:0->5|adr_ianzahl:0->42");
    // no amount to add: the fields are still set
    EXPECT_EQ(s.incrementWhere(kAdresse, {{kMenge, 0}}, byId, {id}, {{kName, QStringLiteral("Maier")}}), 1);
    EXPECT_EQ(stored(kName).toString(), QStringLiteral("Maier"));
    EXPECT_EQ(stored(kMenge).toInt(), 5);

    // a new row without a cursor: key drawn, hooks run; it goes with a caller's transaction
    dbA->exec(QStringLiteral("DELETE FROM \"histlog\""));
    qint64 added = 0;
    {
        db::Transaction tx(*dbA);
        added = s.insertRow(kAdresse, {{kName, QStringLiteral("Neu")}});
        EXPECT_GT(added, id);
    }
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT COUNT(*) FROM \"adresse\" WHERE \"adr_nid\" = ?"), {added}).toInt(), 0);
    EXPECT_TRUE(history().isEmpty());
    added = s.insertRow(kAdresse, {{kName, QStringLiteral("Neu")}});
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT \"adr_ianzahl\" FROM \"adresse\" WHERE \"adr_nid\" = ?"), {added}).toInt(),
              42);
    // the declared defaults apply as for a row appended by neuer_datensatz; a given value wins
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT \"adr_cort\" FROM \"adresse\" WHERE \"adr_nid\" = ?"), {added}).toString(),
              QStringLiteral("Berlin"));
    const qint64 elsewhere = s.insertRow(kAdresse, {{QStringLiteral("adr_cort"), QStringLiteral("Köln")}});
    EXPECT_EQ(dbA->scalar(QStringLiteral("SELECT \"adr_cort\" FROM \"adresse\" WHERE \"adr_nid\" = ?"), {elsewhere}).toString(),
              QStringLiteral("Köln"));
    ASSERT_EQ(history().size(), 2);
    EXPECT_TRUE(history().front().startsWith(QStringLiteral("neu|"))) << history().front().toStdString();
    s.pipeline().remove(&hook);
}

INSTANTIATE_TEST_SUITE_P(Engines, CommitTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
