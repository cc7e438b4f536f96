#include "frame/core/AppContext.h"
#include "frame/locks/RecordLocks.h"
#include "frame/login/Anmeldung.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/Shutdown.h"
#include "platform/os/Workstation.h"
#include "platform/db/RecordLockService.h"
#include "tests/frame/login/TestTenant.h"

#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;

namespace {

class InstanceTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant = &TestTenant::forEngine(GetParam());
        ctx().tenant.database = &tenant->db();
        ctx().paths.logFolder = logs.path();
    }
    void TearDown() override { mivo::os::setWorkstationIdentification({}); }
    AppContext& ctx() { return scope.context(); }
    db::Database& db() { return tenant->db(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    qint64 rawOnlineRow(const QString& ws, qint64 user) {
        const qint64 id = db().nextId(QStringLiteral("useronline"), QStringLiteral("usr_nid"));
        db().exec(QStringLiteral("INSERT INTO useronline (usr_nid, usr_login, usr_nlogin) VALUES (?, ?, ?)"), {id, ws, user});
        return id;
    }
    qint64 rawLockRow(qint64 user, const QString& table, qint64 record) {
        const qint64 id = db().nextId(QStringLiteral("sperren"), QStringLiteral("spe_nid"));
        db().exec(QStringLiteral("INSERT INTO sperren (spe_nid, spe_nuser, spe_ctabelle, spe_nrecno) VALUES (?, ?, ?, ?)"),
                  {id, user, table, record});
        return id;
    }
    int liveLockRows() {
        return count(QStringLiteral("SELECT COUNT(*) FROM sperren WHERE row_deleted = %1").arg(db().falseLiteral()));
    }

    ScopedAppContext scope;
    QTemporaryDir logs;
    TestTenant* tenant = nullptr;
};

TEST_P(InstanceTest, KilledProcessFreesItsOnlineRowAndRecordLock) {
    const qint64 user = tenant->addPerson(QStringLiteral("anna"));
    QProcess child;
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    child.start(QStringLiteral(MIVO_LOGIN_HOLDER),
                {pg ? QStringLiteral("pg") : QStringLiteral("sqlite"), pg ? tenant->info().database : tenant->info().path,
                 QStringLiteral("PC-ZWEI # anna"), QString::number(user), QStringLiteral("adresse"), QStringLiteral("77")});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForReadyRead(20000));
    const QString answer = QString::fromLatin1(child.readLine()).trimmed();
    ASSERT_TRUE(answer.startsWith(QStringLiteral("READY"))) << answer.toStdString();

    auto locks = db::RecordLockService::open(tenant->info());
    RecordLocks mine(db(), *locks);
    EXPECT_TRUE(liveAtOtherWorkstation(db(), *locks, int(user), QStringLiteral("PC-EINS # anna")).has_value());
    const auto refused = mine.claim(QStringLiteral("adresse"), 77, 5, QDateTime::currentDateTime());
    EXPECT_EQ(refused.status, RecordLocks::Status::HeldElsewhere);
    EXPECT_EQ(refused.holderUser, user);
    EXPECT_EQ(removeEndedRows(db(), *locks), 0);

    child.kill();  // SIGKILL: no clean-up of any kind runs in the child
    ASSERT_TRUE(child.waitForFinished(10000));
    // PostgreSQL notices the dropped connection a moment later.
    bool freed = false;
    for (int i = 0; i < 100 && !freed; ++i) {
        freed = !liveAtOtherWorkstation(db(), *locks, int(user), QStringLiteral("PC-EINS # anna")).has_value();
        if (!freed)
            QThread::msleep(50);
    }
    EXPECT_TRUE(freed);
    const auto taken = mine.claim(QStringLiteral("adresse"), 77, 5, QDateTime::currentDateTime());
    EXPECT_EQ(taken.status, RecordLocks::Status::Held);
    EXPECT_EQ(taken.rowId, refused.rowId);  // the stale row is taken over, not duplicated
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT spe_nuser FROM sperren WHERE spe_nid = ?"), {taken.rowId}).toInt(), 5);
    EXPECT_EQ(removeEndedRows(db(), *locks), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 0);
}

TEST_P(InstanceTest, SecondAndThirdStartOnOneWorkstationTakeOverWithOneRowEach) {
    mivo::os::setWorkstationIdentification(QStringLiteral("PC-EINS # anna"));
    const qint64 user = tenant->addPerson(QStringLiteral("anna"));
    rawOnlineRow(QStringLiteral("PC-EINS # anna"), user);  // crashed earlier: removed
    auto firstLocks = db::RecordLockService::open(tenant->info());
    auto first = OnlineInstance::registerInstance(db(), *firstLocks, int(user), QStringLiteral("PC-EINS # anna"),
                                                  QDateTime::currentDateTime());
    ctx().tenant.nmandanten = 1;

    InstanceState second;
    ASSERT_TRUE(takeOverRunningUser(ctx(), second));
    EXPECT_EQ(ctx().user.nuserlogin, user);
    EXPECT_EQ(ctx().run.ninstanz, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 2);

    InstanceState third;
    ASSERT_TRUE(takeOverRunningUser(ctx(), third));
    EXPECT_EQ(ctx().run.ninstanz, 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 3);

    // With several tenants the start asks for a login instead.
    ctx().tenant.nmandanten = 2;
    InstanceState fourth;
    EXPECT_FALSE(takeOverRunningUser(ctx(), fourth));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 3);
}

TEST_P(InstanceTest, LastInstanceEmptiesSharedTablesOthersLeaveThem) {
    const qint64 anna = tenant->addPerson(QStringLiteral("anna"));
    const qint64 bert = tenant->addPerson(QStringLiteral("bert"));
    const QString deleted = db().trueLiteral();
    db().exec(QStringLiteral("INSERT INTO messages (mes_nid, mes_text, row_deleted) VALUES (1, 'alt', %1), (2, 'neu', %2)")
                  .arg(deleted, db().falseLiteral()));
    db().exec(QStringLiteral("INSERT INTO auferinner (eri_nid, row_deleted) VALUES (1, %1)").arg(deleted));

    auto annaLocks = db::RecordLockService::open(tenant->info());
    auto annaOnline = OnlineInstance::registerInstance(db(), *annaLocks, int(anna), QStringLiteral("PC-A"), {});
    RecordLocks annaRecords(db(), *annaLocks);
    annaRecords.claim(QStringLiteral("auftrag"), 1, int(anna), {});

    auto bertLocks = db::RecordLockService::open(tenant->info());
    auto bertOnline = OnlineInstance::registerInstance(db(), *bertLocks, int(bert), QStringLiteral("PC-B"), {});
    RecordLocks bertRecords(db(), *bertLocks);
    bertRecords.claim(QStringLiteral("auftrag"), 2, int(bert), {});
    rawOnlineRow(QStringLiteral("PC-CRASH"), 9);  // a crashed workstation's row

    ShutdownContext c;
    c.db = &db();
    c.locks = bertLocks.get();
    c.recordLocks = &bertRecords;
    c.instance = bertOnline.get();
    c.userId = int(bert);
    c.bootLogFolder = logs.path();
    QStringList waits;
    c.wait = [&](const QString& t) { waits << t; };
    ShutdownResult r = shutdownInstance(c);
    EXPECT_FALSE(r.lastInstance);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 1);  // anna's
    EXPECT_EQ(liveLockRows(), 1);                                           // anna's
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM auferinner")), 1);
    EXPECT_FALSE(waits.contains(QStringLiteral("User-Datei wird gelöscht")));

    rawOnlineRow(QStringLiteral("PC-CRASH"), 9);
    c.locks = annaLocks.get();
    c.recordLocks = &annaRecords;
    c.instance = annaOnline.get();
    c.userId = int(anna);
    r = shutdownInstance(c);
    EXPECT_TRUE(r.lastInstance);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sperren")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), 1);  // the live message stays
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM auferinner")), 0);
    EXPECT_TRUE(waits.contains(QStringLiteral("Abmeldung erfolgreich")));
}

TEST_P(InstanceTest, ShutdownPassesOverLocksHeldByTheSameUserElsewhere) {
    const qint64 anna = tenant->addPerson(QStringLiteral("anna"));
    auto elsewhereLocks = db::RecordLockService::open(tenant->info());
    auto elsewhere = OnlineInstance::registerInstance(db(), *elsewhereLocks, int(anna), QStringLiteral("PC-A"), {});
    RecordLocks elsewhereRecords(db(), *elsewhereLocks);
    ASSERT_EQ(elsewhereRecords.claim(QStringLiteral("auftrag"), 1, int(anna), {}).status, RecordLocks::Status::Held);
    rawLockRow(anna, QStringLiteral("AUFTRAG"), 2);  // left by a crash

    auto locks = db::RecordLockService::open(tenant->info());
    auto online = OnlineInstance::registerInstance(db(), *locks, int(anna), QStringLiteral("PC-B"), {});
    ShutdownContext c;
    c.db = &db();
    c.locks = locks.get();
    c.instance = online.get();
    c.userId = int(anna);
    const ShutdownResult r = shutdownInstance(c);
    EXPECT_EQ(r.otherLocksRemoved, 1);
    EXPECT_EQ(liveLockRows(), 1);
    EXPECT_TRUE(elsewhereRecords.holds(QStringLiteral("auftrag"), 1));
    // The ending instance's own online row went even though a held lock row came first.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, InstanceTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
