// Behaviour across processes: a helper executable stands in for another workstation.
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"
#include "tests/platform/db/DbFixtures.h"
#include "tests/support/TestDatabases.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

QString helperPath() { return QStringLiteral(MIVO_DB_TEST_HELPER); }

QString target(const test::ScratchDatabase& scratch) {
    return scratch.info().engine == db::Engine::SQLite ? scratch.info().path
                                                       : QStringLiteral("pg:") + scratch.info().database;
}

class ProcessTest : public ::testing::TestWithParam<db::Engine> {};

}  // namespace

TEST_P(ProcessTest, TwoProcessesDrawingIdsGetUniqueNonZeroKeys) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    test::FixtureCatalog catalog;
    catalog.createAll(*db);
    // a row that exists before the first draw: keys start above it
    db->exec(QStringLiteral("INSERT INTO \"adresse\" (\"adr_nid\") VALUES (500)"));

    constexpr int kCount = 1000;
    QProcess p1, p2;
    const QStringList args{QStringLiteral("ids"), target(scratch), QStringLiteral("adresse"),
                           QStringLiteral("adr_nid"), QString::number(kCount)};
    p1.start(helperPath(), args);
    p2.start(helperPath(), args);
    // this process draws at the same time
    QList<qint64> mine;
    for (int i = 0; i < 200; ++i)
        mine << db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    ASSERT_TRUE(p1.waitForFinished(60000) && p2.waitForFinished(60000));
    ASSERT_EQ(p1.exitCode(), 0) << p1.readAllStandardError().toStdString();
    ASSERT_EQ(p2.exitCode(), 0) << p2.readAllStandardError().toStdString();

    QSet<qint64> all;
    int drawn = 0;
    auto collect = [&](const QList<qint64>& ids) {
        for (qint64 id : ids) {
            EXPECT_GT(id, 500);
            all.insert(id);
            ++drawn;
        }
    };
    for (QProcess* p : {&p1, &p2}) {
        QList<qint64> ids;
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                ids << line.toLongLong();
        EXPECT_EQ(ids.size(), kCount);
        collect(ids);
    }
    collect(mine);
    EXPECT_EQ(drawn, 2 * kCount + 200);
    EXPECT_EQ(all.size(), drawn);
}

TEST_P(ProcessTest, IdsDrawnInARolledBackTransactionAreNotIssuedAgain) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    test::FixtureCatalog catalog;
    catalog.createAll(*db);
    db->setCatalog(&catalog);
    db::DataSession s(*db);
    db::Cursor& c = s.openTable(QStringLiteral("adresse"));
    db->begin();
    const qint64 inside = c.append();
    db->rollback();
    // the buffer still holds `inside`; a later draw (this or another connection) never repeats it
    auto other = scratch.connect();
    const qint64 later = other->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
    EXPECT_NE(later, inside);
    EXPECT_NE(c.append(), inside);
    ASSERT_TRUE(s.commitAll());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"adresse\" WHERE \"adr_nid\" = ?"), {inside}).toInt(), 1);
}

TEST_P(ProcessTest, ALockOfAKilledProcessIsFreeForTheNext) {
    test::ScratchDatabase scratch(GetParam());
    { auto db = scratch.connect(); }  // the SQLite file exists before the helper starts
    QProcess holder;
    holder.start(helperPath(), {QStringLiteral("lock"), target(scratch),
                                QString::number(db::RecordLockService::RecordLock), QStringLiteral("4711")});
    ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("locked"));

    auto locks = db::RecordLockService::open(scratch.info());
    EXPECT_FALSE(locks->tryLock(db::RecordLockService::RecordLock, 4711));
    EXPECT_TRUE(locks->isLockedElsewhere(db::RecordLockService::RecordLock, 4711));
    EXPECT_TRUE(locks->tryLock(db::RecordLockService::RecordLock, 4712));  // another row is free
    EXPECT_TRUE(locks->tryLock(db::RecordLockService::OnlineUser, 4711));  // another class too

    holder.kill();  // SIGKILL: no clean-up of its own
    ASSERT_TRUE(holder.waitForFinished(30000));
    // The kernel frees a file lock at once; the server notices the dead connection shortly.
    bool acquired = false;
    for (QDeadlineTimer deadline(20000); !acquired && !deadline.hasExpired(); QThread::msleep(20))
        acquired = locks->tryLock(db::RecordLockService::RecordLock, 4711);
    EXPECT_TRUE(acquired);

    // and now this service holds it against a second one, in the same process
    auto second = db::RecordLockService::open(scratch.info());
    EXPECT_FALSE(second->tryLock(db::RecordLockService::RecordLock, 4711));
    locks->release(db::RecordLockService::RecordLock, 4711);
    EXPECT_TRUE(second->tryLock(db::RecordLockService::RecordLock, 4711));
}

TEST_P(ProcessTest, SharedLocksLetTheLastInstanceTakeItExclusively) {
    test::ScratchDatabase scratch(GetParam());
    { auto db = scratch.connect(); }
    using Mode = db::RecordLockService::Mode;
    auto one = db::RecordLockService::open(scratch.info());
    auto two = db::RecordLockService::open(scratch.info());
    ASSERT_TRUE(one->tryLock(db::RecordLockService::Instance, 0, Mode::Shared));
    ASSERT_TRUE(two->tryLock(db::RecordLockService::Instance, 0, Mode::Shared));
    EXPECT_FALSE(one->tryLock(db::RecordLockService::Instance, 0, Mode::Exclusive));  // not the last
    EXPECT_TRUE(one->holds(db::RecordLockService::Instance, 0));  // still holds it shared
    EXPECT_FALSE(two->tryLock(db::RecordLockService::Instance, 0, Mode::Exclusive));
    two.reset();  // the other instance ends
    EXPECT_TRUE(one->tryLock(db::RecordLockService::Instance, 0, Mode::Exclusive));
}

TEST_P(ProcessTest, ABrokenLockConnectionIsNoticed) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    auto locks = db::RecordLockService::open(scratch.info());
    ASSERT_TRUE(locks->tryLock(db::RecordLockService::RecordLock, 1));
    EXPECT_TRUE(locks->connectionAlive());
    if (GetParam() != db::Engine::PostgreSQL)
        return;  // a file lock has no connection to lose
    db->exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                            "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    bool alive = true;
    for (QDeadlineTimer deadline(10000); alive && !deadline.hasExpired(); QThread::msleep(20))
        alive = locks->connectionAlive();
    EXPECT_FALSE(alive);
    // the server dropped the lock with the connection: a new service can take it
    auto next = db::RecordLockService::open(scratch.info());
    EXPECT_TRUE(next->tryLock(db::RecordLockService::RecordLock, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProcessTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
