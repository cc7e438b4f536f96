#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordLockService.h"
#include "tests/platform/db/LockSession.h"
#include "tests/support/TestDatabases.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace mivo;
using db::RecordLockService;
using Mode = RecordLockService::Mode;

namespace {

class RecordLockServiceTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();  // the SQLite file exists before any lock file beside it
    }
    QString target() const {
        return GetParam() == db::Engine::SQLite ? scratch->info().path : QStringLiteral("pg:") + scratch->info().database;
    }
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
};

// A record's lock id is the same in another process; other records and other lock classes
// with equal numbers stay free.
TEST_P(RecordLockServiceTest, ARecordsLockIsTheSameInEveryProcess) {
    QProcess holder;
    holder.start(QStringLiteral(MIVO_DB_TEST_HELPER),
                 {QStringLiteral("recordlock"), target(), QStringLiteral("ADRESSE"), QStringLiteral("7")});
    ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("locked"));

    auto locks = RecordLockService::open(scratch->info());
    const struct {
        const char* table;
        qint64 id;
        bool free;
    } records[] = {{"ADRESSE", 7, false}, {"ADRESSE", 8, true}, {"AUFTRAG", 7, true}, {"ADRESSE", 4294967295LL, true}};
    for (const auto& r : records)
        EXPECT_EQ(locks->tryLock(RecordLockService::RecordLock,
                                 RecordLockService::recordLockId(QString::fromLatin1(r.table), r.id)),
                  r.free)
            << r.table << " " << r.id;
    for (const int lockClass : {RecordLockService::OnlineUser, RecordLockService::Instance, RecordLockService::UserLogin})
        EXPECT_TRUE(locks->tryLock(lockClass, 7)) << lockClass;
    EXPECT_TRUE(locks->tryLock(RecordLockService::RecordLock, 0));  // the claim mutex
    // Keys this space cannot tell apart are refused, never folded onto another record.
    for (const qint64 id : {qint64(0), qint64(-1), qint64(4294967296LL)})
        EXPECT_THROW(RecordLockService::recordLockId(QStringLiteral("ADRESSE"), id), db::DbError) << id;
    holder.kill();
    holder.waitForFinished(30000);
}

// After the lock connection broke, every lock is taken again in its mode; one that someone
// else took meanwhile is reported and no longer held.
TEST_P(RecordLockServiceTest, ABrokenConnectionIsMendedAndTheLocksTakenAgain) {
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    auto mine = RecordLockService::open(scratch->info());
    auto other = RecordLockService::open(scratch->info());
    const qint64 kept = RecordLockService::recordLockId(QStringLiteral("ADRESSE"), 1);
    const qint64 taken = RecordLockService::recordLockId(QStringLiteral("ADRESSE"), 2);
    ASSERT_TRUE(mine->tryLock(RecordLockService::Instance, 0, Mode::Shared));
    ASSERT_TRUE(mine->tryLock(RecordLockService::OnlineUser, 3));
    ASSERT_TRUE(mine->tryLock(RecordLockService::RecordLock, kept));
    ASSERT_TRUE(mine->tryLock(RecordLockService::RecordLock, taken));
    EXPECT_TRUE(mine->restoreAfterBreak().isEmpty());  // nothing broke yet

    if (pg) {
        ASSERT_NO_FATAL_FAILURE(test::terminateLockSession(*db, RecordLockService::lockKey(RecordLockService::OnlineUser, 3)));
        EXPECT_FALSE(mine->connectionAlive());
        EXPECT_TRUE(other->tryLock(RecordLockService::RecordLock, taken));
    }
    const QVector<RecordLockService::Lock> lost = mine->restoreAfterBreak();
    if (pg) {
        ASSERT_EQ(lost.size(), 1);
        EXPECT_EQ(lost[0].lockClass, RecordLockService::RecordLock);
        EXPECT_EQ(lost[0].id, taken);
        EXPECT_FALSE(mine->holds(RecordLockService::RecordLock, taken));
    } else {
        EXPECT_TRUE(lost.isEmpty());
    }
    EXPECT_TRUE(mine->connectionAlive());
    // Held again, and in the mode they had: the instance lock is still shared.
    EXPECT_FALSE(other->tryLock(RecordLockService::OnlineUser, 3));
    EXPECT_FALSE(other->tryLock(RecordLockService::RecordLock, kept));
    EXPECT_FALSE(other->tryLock(RecordLockService::Instance, 0, Mode::Exclusive));
    EXPECT_TRUE(other->tryLock(RecordLockService::Instance, 0, Mode::Shared));
    // and given up normally
    mine->releaseAll();
    EXPECT_TRUE(other->tryLock(RecordLockService::RecordLock, kept));
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordLockServiceTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
