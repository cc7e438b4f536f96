#include "frame/locks/RecordLocks.h"
#include "platform/db/RecordLockService.h"
#include "schema/Registry.h"
#include "tests/frame/login/TestTenant.h"
#include "tests/platform/db/LockSession.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QThread>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using db::RecordLockService;
using test::TestTenant;

namespace {

class RecordLocksTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant = &TestTenant::forEngine(GetParam());
        anna = tenant->addPerson(QStringLiteral("anna"));
        bert = tenant->addPerson(QStringLiteral("bert"));
        annaService = RecordLockService::open(tenant->info());
        bertService = RecordLockService::open(tenant->info());
        annaLocks = std::make_unique<RecordLocks>(tenant->db(), *annaService);
        bertLocks = std::make_unique<RecordLocks>(tenant->db(), *bertService);
    }
    db::Database& db() { return tenant->db(); }
    bool pg() const { return GetParam() == db::Engine::PostgreSQL; }
    RecordLocks::Status annaClaims(const QString& table, qint64 id) {
        return annaLocks->claim(table, id, int(anna), {}).status;
    }
    // Ends anna's lock connection, found by her lock on the record.
    void breakAnnasLockConnection(const QString& table, qint64 id) {
        test::terminateLockSession(
            db(), RecordLockService::lockKey(RecordLockService::RecordLock,
                                             RecordLockService::recordLockId(RecordLocks::lockTableName(table), id)));
    }
    RecordLocks::Status bertClaims(const QString& table, qint64 id) {
        return bertLocks->claim(table, id, int(bert), {}).status;
    }

    TestTenant* tenant = nullptr;
    qint64 anna = 0, bert = 0;
    std::unique_ptr<RecordLockService> annaService, bertService;
    std::unique_ptr<RecordLocks> annaLocks, bertLocks;
};

using Status = RecordLocks::Status;

// Two users meet on equal records (table and record id), never on equal lock rows: a row that
// is lost, or whose number another record's row carries, neither frees a held record nor
// blocks a free one.
TEST_P(RecordLocksTest, ClaimsMeetOnTheRecordNeverOnTheLockRow) {
    enum Damage { None, RowRelabelled, RowsDeleted };
    const struct {
        const char* name;
        const char* annaTable;
        qint64 annaId;
        Damage damage;
        const char* bertTable;
        qint64 bertId;
        Status bertGets;
    } cases[] = {
        {"same record, other alias case", "adresse", 5, None, "ADRESSE", 5, Status::HeldElsewhere},
        {"same id, other table", "adresse", 5, None, "auftrag", 5, Status::Held},
        {"same table, other id", "adresse", 5, None, "adresse", 6, Status::Held},
        // Anna's row number now labels bert's record (a number issued twice).
        {"equal row ids, bert's record", "adresse", 5, RowRelabelled, "auftrag", 9, Status::Held},
        {"equal row ids, anna's record", "adresse", 5, RowRelabelled, "adresse", 5, Status::HeldElsewhere},
        // The rows are gone, as after a clean-up that took itself for the last instance.
        {"rows deleted", "adresse", 5, RowsDeleted, "adresse", 5, Status::HeldElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordLocks::Claim held = annaLocks->claim(QString::fromLatin1(c.annaTable), c.annaId, int(anna), {});
        ASSERT_EQ(held.status, Status::Held);
        if (c.damage == RowRelabelled)
            db().exec(QStringLiteral("UPDATE sperren SET spe_ctabelle = 'AUFTRAG', spe_nrecno = 9 WHERE spe_nid = ?"),
                      {held.rowId});
        if (c.damage == RowsDeleted)
            db().exec(QStringLiteral("DELETE FROM sperren"));
        EXPECT_EQ(bertClaims(QString::fromLatin1(c.bertTable), c.bertId), c.bertGets);
        EXPECT_EQ(annaClaims(QString::fromLatin1(c.annaTable), c.annaId), Status::HeldByMe);
        annaLocks->releaseAll();
        bertLocks->releaseAll();
        db().exec(QStringLiteral("DELETE FROM sperren"));
    }
}

// Every table of the schema has a lock code of its own, so records of two tables never share
// a lock.
TEST(RecordLockIds, EveryTableOfTheSchemaHasItsOwnCode) {
    QHash<qint64, QString> seen;
    for (const schema::TableSpec& t : schema::Registry::instance().tables()) {
        const QString name = RecordLocks::lockTableName(t.name);
        const qint64 code = RecordLockService::tableLockCode(name);
        EXPECT_FALSE(seen.contains(code) && seen.value(code) != name)
            << name.toStdString() << " and " << seen.value(code).toStdString();
        seen.insert(code, name);
    }
    EXPECT_GT(seen.size(), 50);
}

// A broken lock connection is noticed at the next claim: the held locks are taken again, and
// a record someone else took meanwhile is reported lost and is no longer held.
TEST_P(RecordLocksTest, ABrokenLockConnectionIsMendedOrItsLostRecordsAreReported) {
    const struct {
        const char* name;
        bool bertTakesIt;
    } cases[] = {{"nobody took the record", false}, {"bert took it meanwhile", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(annaClaims(QStringLiteral("adresse"), 5), Status::Held);
        ASSERT_EQ(annaClaims(QStringLiteral("adresse"), 6), Status::Held);
        QStringList lost;
        const int token = annaLocks->addLostHandler(
            [&](const QString& table, qint64 id) { lost << table + QLatin1Char('|') + QString::number(id); });
        if (pg()) {
            ASSERT_NO_FATAL_FAILURE(breakAnnasLockConnection(QStringLiteral("adresse"), 5));
        }
        const bool lossPossible = pg() && c.bertTakesIt;  // file locks stay with the open file
        if (c.bertTakesIt) {
            Status got = bertClaims(QStringLiteral("adresse"), 5);
            for (QDeadlineTimer deadline(10000); lossPossible && got != Status::Held && !deadline.hasExpired();
                 QThread::msleep(20))
                got = bertClaims(QStringLiteral("adresse"), 5);
            EXPECT_EQ(got, lossPossible ? Status::Held : Status::HeldElsewhere);
        }
        EXPECT_EQ(annaClaims(QStringLiteral("auftrag"), 1), Status::Held);  // mends the connection first
        EXPECT_EQ(lost, lossPossible ? QStringList{QStringLiteral("ADRESSE|5")} : QStringList{});
        EXPECT_EQ(annaLocks->stillHeld(QStringLiteral("adresse"), 5), !lossPossible);
        EXPECT_TRUE(annaLocks->stillHeld(QStringLiteral("adresse"), 6));
        EXPECT_EQ(bertClaims(QStringLiteral("adresse"), 6), Status::HeldElsewhere);
        if (!lossPossible) {
            EXPECT_EQ(bertClaims(QStringLiteral("adresse"), 5), Status::HeldElsewhere);
        }
        annaLocks->removeLostHandler(token);
        annaLocks->releaseAll();
        bertLocks->releaseAll();
        db().exec(QStringLiteral("DELETE FROM sperren"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordLocksTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
