/*
 * Each test plays several running program instances against one tenant database and checks who
 * counts as online, who holds a record and what a shutdown clears away. A row in useronline or
 * sperren is only a label: whether its owner still runs is decided by the lock held through a
 * RecordLockService, so a row written without a lock stands for a crash. Most tests open one
 * service per simulated instance inside this process. Where a kill or a race between processes
 * matters, the MIVO_LOGIN_HOLDER program is started instead, and it reports its progress in lines
 * on standard output.
 */
#include "frame/core/AppContext.h"
#include "frame/locks/RecordLocks.h"
#include "frame/login/Anmeldung.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/PasswordHash.h"
#include "frame/login/Shutdown.h"
#include "platform/os/Workstation.h"
#include "platform/db/RecordLockService.h"
#include "tests/frame/login/TestTenant.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;

namespace {

// Every test runs once per database engine. Many checks count whole tables and insert fixed ids,
// so they rely on a tenant that starts without rows from an earlier test.
class InstanceTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The context only borrows the tenant's database. Logs go to a temporary folder that
    // disappears with the fixture.
    void SetUp() override {
        tenant = &TestTenant::forEngine(GetParam());
        ctx().tenant.database = &tenant->db();
        ctx().paths.logFolder = logs.path();
    }
    // The identification is set through a free function and not in the context, so the end of the
    // scoped context does not undo it. An empty value keeps one test's workstation from reaching
    // the next.
    void TearDown() override { mivo::os::setWorkstationIdentification({}); }
    AppContext& ctx() { return scope.context(); }
    db::Database& db() { return tenant->db(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    // Writes an online row without taking the OnlineUser lock for its id, which is what a crashed
    // instance leaves behind. Use registerInstance for one that has to count as running.
    qint64 rawOnlineRow(const QString& ws, qint64 user) {
        const qint64 id = db().nextId(QStringLiteral("useronline"), QStringLiteral("usr_nid"));
        db().exec(QStringLiteral("INSERT INTO useronline (usr_nid, usr_login, usr_nlogin) VALUES (?, ?, ?)"), {id, ws, user});
        return id;
    }
    // The counterpart for record locks: a live-looking sperren row with no lock behind it. The
    // table name is stored as given, so callers pass it in capitals, the form in which a claim on
    // "adresse" is found again as 'ADRESSE'.
    qint64 rawLockRow(qint64 user, const QString& table, qint64 record) {
        const qint64 id = db().nextId(QStringLiteral("sperren"), QStringLiteral("spe_nid"));
        db().exec(QStringLiteral("INSERT INTO sperren (spe_nid, spe_nuser, spe_ctabelle, spe_nrecno) VALUES (?, ?, ?, ?)"),
                  {id, user, table, record});
        return id;
    }
    // The holder's engine and database arguments.
    QStringList holderTarget() const {
        // A PostgreSQL database is passed by name, an SQLite one by the path of its file.
        const bool pg = GetParam() == db::Engine::PostgreSQL;
        return {pg ? QStringLiteral("pg") : QStringLiteral("sqlite"), pg ? tenant->info().database : tenant->info().path};
    }
    // Reads one line of the child's output. A line that is already buffered is taken at once,
    // because waitForReadyRead waits for new data and would sit out its 20 seconds. Without an
    // answer the child's error output is returned, so the failing comparison shows the reason.
    static QString readAnswer(QProcess& p) {
        if (!p.canReadLine() && !p.waitForReadyRead(20000))
            return QStringLiteral("(no answer) ") + QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readLine()).trimmed();
    }
    // Counts rows not marked as deleted. That says nothing about a lock behind them: a row from
    // rawLockRow counts too until something removes it.
    int liveLockRows() {
        return count(QStringLiteral("SELECT COUNT(*) FROM sperren WHERE row_deleted = %1").arg(db().falseLiteral()));
    }

    ScopedAppContext scope;
    QTemporaryDir logs;
    // Borrowed from TestTenant::forEngine, not owned here.
    TestTenant* tenant = nullptr;
};

// The child registers as online and holds a record. While it lives, both must be respected; once
// it is killed, its rows are still in the tables but must no longer block anyone.
TEST_P(InstanceTest, KilledProcessFreesItsOnlineRowAndRecordLock) {
    const qint64 user = tenant->addPerson(QStringLiteral("anna"));
    QProcess child;
    // The arguments after the target are the workstation, the user, and the table and record to
    // hold, here adresse 77.
    child.start(QStringLiteral(MIVO_LOGIN_HOLDER),
                QStringList{QStringLiteral("hold")} + holderTarget() +
                    QStringList{QStringLiteral("PC-ZWEI # anna"), QString::number(user), QStringLiteral("adresse"),
                                QStringLiteral("77")});
    ASSERT_TRUE(child.waitForStarted());
    // The child's first line shows that its locks are in place. Checking earlier could find
    // neither row nor lock.
    ASSERT_TRUE(child.waitForReadyRead(20000));
    const QString answer = QString::fromLatin1(child.readLine()).trimmed();
    ASSERT_TRUE(answer.startsWith(QStringLiteral("READY"))) << answer.toStdString();

    auto locks = db::RecordLockService::open(tenant->info());
    RecordLocks mine(db(), *locks);
    // The question is asked as PC-EINS, so the child on PC-ZWEI counts as another workstation.
    EXPECT_TRUE(liveAtOtherWorkstation(db(), *locks, int(user), QStringLiteral("PC-EINS # anna")).has_value());
    // The claim is made for user 5, so the holder reported below can only come from the child's
    // row.
    const auto refused = mine.claim(QStringLiteral("adresse"), 77, 5, QDateTime::currentDateTime());
    EXPECT_EQ(refused.status, RecordLocks::Status::HeldElsewhere);
    EXPECT_EQ(refused.holderUser, user);
    // Nothing may be removed while the child still holds its locks.
    EXPECT_EQ(removeEndedRows(db(), *locks), 0);

    child.kill();  // SIGKILL: no clean-up of any kind runs in the child
    ASSERT_TRUE(child.waitForFinished(10000));
    // PostgreSQL notices the dropped connection a moment later.
    bool freed = false;
    // Polls up to 100 times with 50 ms between tries, so about 5 seconds plus query time, and
    // stops at the first try that finds the user free.
    for (int i = 0; i < 100 && !freed; ++i) {
        freed = !liveAtOtherWorkstation(db(), *locks, int(user), QStringLiteral("PC-EINS # anna")).has_value();
        if (!freed)
            QThread::msleep(50);
    }
    EXPECT_TRUE(freed);
    const auto taken = mine.claim(QStringLiteral("adresse"), 77, 5, QDateTime::currentDateTime());
    EXPECT_EQ(taken.status, RecordLocks::Status::Held);
    EXPECT_EQ(taken.rowId, refused.rowId);  // the stale row is taken over, not duplicated
    // Taking the row over also rewrites its user, from anna to 5.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT spe_nuser FROM sperren WHERE spe_nid = ?"), {taken.rowId}).toInt(), 5);
    // The one row removed is the child's online row. Its lock row now belongs to the claim above
    // and has to be left alone.
    EXPECT_EQ(removeEndedRows(db(), *locks), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 0);
}

// Further starts on the same workstation find the user already running there and go on without a
// login. Each one adds its own online row and gets the next instance number.
TEST_P(InstanceTest, SecondAndThirdStartOnOneWorkstationTakeOverWithOneRowEach) {
    mivo::os::setWorkstationIdentification(QStringLiteral("PC-EINS # anna"));
    const qint64 user = tenant->addPerson(QStringLiteral("anna"));
    rawOnlineRow(QStringLiteral("PC-EINS # anna"), user);  // crashed earlier: removed
    auto firstLocks = db::RecordLockService::open(tenant->info());
    // This instance holds a real lock, so it is the one the later starts can take their user from.
    auto first = OnlineInstance::registerInstance(db(), *firstLocks, int(user), QStringLiteral("PC-EINS # anna"),
                                                  QDateTime::currentDateTime());
    ctx().tenant.nmandanten = 1;

    InstanceState second;
    ASSERT_TRUE(takeOverRunningUser(ctx(), second));
    EXPECT_EQ(ctx().user.nuserlogin, user);
    EXPECT_EQ(ctx().run.ninstanz, 2);
    // Three rows existed or were added: the crashed one, the first instance and the second. Two
    // are left because the crashed one was cleared.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 2);

    InstanceState third;
    ASSERT_TRUE(takeOverRunningUser(ctx(), third));
    EXPECT_EQ(ctx().run.ninstanz, 3);
    // The first, second and third instance are all still in scope, hence three rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 3);

    // With several tenants the start asks for a login instead.
    ctx().tenant.nmandanten = 2;
    InstanceState fourth;
    EXPECT_FALSE(takeOverRunningUser(ctx(), fourth));
    // The refused start must not leave an online row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 3);
}

// Two instances end one after the other. The first may only remove its own traces and those of
// crashed programs; the second, being the last, also clears the shared tables.
TEST_P(InstanceTest, LastInstanceEmptiesSharedTablesOthersLeaveThem) {
    const qint64 anna = tenant->addPerson(QStringLiteral("anna"));
    const qint64 bert = tenant->addPerson(QStringLiteral("bert"));
    const QString deleted = db().trueLiteral();
    // One message is marked as deleted and one is live, so the counts below can tell a purge of
    // deleted rows from emptying the table.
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
    // Collects the progress texts of the shutdown, which show from outside which steps it went
    // through.
    c.wait = [&](const QString& t) { waits << t; };
    ShutdownResult r = shutdownInstance(c);
    EXPECT_FALSE(r.lastInstance);
    // There were three rows: anna's, bert's and the crashed one. Bert's shutdown takes away the
    // last two.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 1);  // anna's
    EXPECT_EQ(liveLockRows(), 1);                                           // anna's
    // The message marked as deleted stays for now, because anna's instance is still running.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM auferinner")), 1);
    // This has to be checked before the second shutdown, since waits keeps collecting and that run
    // does reach the clean-up.
    EXPECT_FALSE(waits.contains(QStringLiteral("User-Datei wird gelöscht")));

    // A crashed row is put back to show that a row without a lock does not stop anna from being
    // the last instance.
    rawOnlineRow(QStringLiteral("PC-CRASH"), 9);
    // The context is reused, so locks, recordLocks, instance and userId must change together; a
    // mixture would end one user with another's locks.
    c.locks = annaLocks.get();
    c.recordLocks = &annaRecords;
    c.instance = annaOnline.get();
    c.userId = int(anna);
    r = shutdownInstance(c);
    EXPECT_TRUE(r.lastInstance);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 0);
    // This counts all rows, not just the live ones: the last instance leaves nothing in sperren,
    // not even rows marked as deleted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM sperren")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), 1);  // the live message stays
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM auferinner")), 0);
    EXPECT_TRUE(waits.contains(QStringLiteral("Abmeldung erfolgreich")));
}

// The user id alone does not decide which lock rows a shutdown removes. Of two rows naming anna,
// one is held by her other instance and must survive, the other was left by a crash and must go.
TEST_P(InstanceTest, ShutdownPassesOverLocksHeldByTheSameUserElsewhere) {
    const qint64 anna = tenant->addPerson(QStringLiteral("anna"));
    auto elsewhereLocks = db::RecordLockService::open(tenant->info());
    auto elsewhere = OnlineInstance::registerInstance(db(), *elsewhereLocks, int(anna), QStringLiteral("PC-A"), {});
    RecordLocks elsewhereRecords(db(), *elsewhereLocks);
    ASSERT_EQ(elsewhereRecords.claim(QStringLiteral("auftrag"), 1, int(anna), {}).status, RecordLocks::Status::Held);
    rawLockRow(anna, QStringLiteral("AUFTRAG"), 2);  // left by a crash

    // Another instance of the same user (one workstation: the user is at no other).
    auto locks = db::RecordLockService::open(tenant->info());
    // Registered at the same workstation, because registering refuses a user who is live at a
    // second one.
    auto online = OnlineInstance::registerInstance(db(), *locks, int(anna), QStringLiteral("PC-A"), {});
    ShutdownContext c;
    c.db = &db();
    c.locks = locks.get();
    c.instance = online.get();
    c.userId = int(anna);
    const ShutdownResult r = shutdownInstance(c);
    // Record 2 is the one removed. Record 1 is passed over since elsewhereLocks still holds it, so
    // one live row remains.
    EXPECT_EQ(r.otherLocksRemoved, 1);
    EXPECT_EQ(liveLockRows(), 1);
    EXPECT_TRUE(elsewhereRecords.holds(QStringLiteral("auftrag"), 1));
    // The ending instance's own online row went even though a held lock row came first.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 1);
}

// The progress callback is used to start a second program at an exact point inside the shutdown,
// with no threads or timing involved.
TEST_P(InstanceTest, AStartDuringTheLastInstancesCleanUpStopsWithAMessage) {
    const qint64 anna = tenant->addPerson(QStringLiteral("anna"));
    const qint64 bert = tenant->addPerson(QStringLiteral("bert"));
    auto annaLocks = db::RecordLockService::open(tenant->info());
    auto annaOnline = OnlineInstance::registerInstance(db(), *annaLocks, int(anna), QStringLiteral("PC-A"), {});
    RecordLocks annaRecords(db(), *annaLocks);
    ASSERT_EQ(annaRecords.claim(QStringLiteral("auftrag"), 1, int(anna), {}).status, RecordLocks::Status::Held);

    // Bert's program starts while anna's, the last one, empties the shared tables.
    auto bertLocks = db::RecordLockService::open(tenant->info());
    QString refusal;
    bool started = false;
    ShutdownContext c;
    c.db = &db();
    c.locks = annaLocks.get();
    c.recordLocks = &annaRecords;
    c.instance = annaOnline.get();
    c.userId = int(anna);
    // Runs inside shutdownInstance and captures by reference, so everything it uses has to outlive
    // that call. Only the text announcing the clean-up triggers the start.
    c.wait = [&](const QString& text) {
        if (text != QStringLiteral("User-Datei wird gelöscht"))
            return;
        // The refusal is caught here so that it does not pass up through the running shutdown and
        // cut it short.
        try {
            started = OnlineInstance::registerInstance(db(), *bertLocks, int(bert), QStringLiteral("PC-B"), {}) != nullptr;
        } catch (const RegistrationRefused& e) {
            refusal = e.text();
        }
    };
    const ShutdownResult r = shutdownInstance(c);
    EXPECT_TRUE(r.lastInstance);
    EXPECT_FALSE(started);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Das Programm kann im Moment nicht gestartet werden"))) << refusal.toStdString();
    // The refused start must give back the instance lock, also because the same service is used
    // for the second try below.
    EXPECT_FALSE(bertLocks->holds(db::RecordLockService::Instance, 0));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM useronline")), 0);

    // Once the clean-up is over the start goes through, and its records are its own.
    auto bertOnline = OnlineInstance::registerInstance(db(), *bertLocks, int(bert), QStringLiteral("PC-B"), {});
    ASSERT_TRUE(bertOnline);
    RecordLocks bertRecords(db(), *bertLocks);
    // The record anna held before is free again after her shutdown, so bert gets it at the first
    // claim.
    EXPECT_EQ(bertRecords.claim(QStringLiteral("auftrag"), 1, int(bert), {}).status, RecordLocks::Status::Held);
    // Anna ends again, no longer the last instance: bert's lock row stays.
    auto annaAgain = OnlineInstance::registerInstance(db(), *annaLocks, int(anna), QStringLiteral("PC-A"), {});
    c.instance = annaAgain.get();
    // Drops the hook, which would otherwise try to register bert again. A shutdown accepts an
    // empty callback.
    c.wait = {};
    EXPECT_FALSE(shutdownInstance(c).lastInstance);
    EXPECT_EQ(liveLockRows(), 1);
    // Anna's own record locks are refused as well, which shows that bert's lock is still held and
    // not just his row.
    EXPECT_EQ(annaRecords.claim(QStringLiteral("auftrag"), 1, int(anna), {}).status, RecordLocks::Status::HeldElsewhere);
}

// Guards the moment in which a stale row is taken over by a claim while another process wants to
// delete it as a leftover. If the deletion won afterwards, bert would hold a lock without a row
// naming him.
TEST_P(InstanceTest, EndingInstancesOfAUserNeverTakeARecordFromTheNextClaimant) {
    const qint64 anna = tenant->addPerson(QStringLiteral("anna"));
    const qint64 bert = tenant->addPerson(QStringLiteral("bert"));
    const qint64 carl = tenant->addPerson(QStringLiteral("carl"));
    // Bert runs, so the ending instances are never the last one.
    auto bertLocks = db::RecordLockService::open(tenant->info());
    auto bertOnline = OnlineInstance::registerInstance(db(), *bertLocks, int(bert), QStringLiteral("PC-B"), {});
    RecordLocks bertRecords(db(), *bertLocks);
    auto carlLocks = db::RecordLockService::open(tenant->info());
    RecordLocks carlRecords(db(), *carlLocks);

    // Another process ends instances of anna over and over, removing her ended lock rows,
    // while bert claims the record her crashed program left a row for.
    QProcess remover;
    remover.start(QStringLiteral(MIVO_LOGIN_HOLDER), QStringList{QStringLiteral("remove")} + holderTarget() +
                                                         QStringList{QString::number(anna)});
    ASSERT_TRUE(remover.waitForStarted());
    // Waits until the other process is at work, so the first round already runs against it.
    ASSERT_EQ(readAnswer(remover), QStringLiteral("RUNNING"));
    const QString labels = QStringLiteral("SELECT COUNT(*) FROM sperren WHERE spe_ctabelle = 'ADRESSE' AND spe_nrecno = 1 "
                                          "AND spe_nuser = ? AND row_deleted = %1")
                               .arg(db().falseLiteral());
    // Many rounds are needed because the order of the two processes differs each time. The loop
    // stops at the first failure so that one error is not reported hundreds of times.
    for (int round = 0; round < 300 && !HasFailure(); ++round) {
        // By the time bert claims, the remover may or may not have deleted this row. Both orders
        // must end with bert as holder and exactly one live row in his name.
        rawLockRow(anna, QStringLiteral("ADRESSE"), 1);
        ASSERT_EQ(bertRecords.claim(QStringLiteral("adresse"), 1, int(bert), {}).status, RecordLocks::Status::Held) << round;
        EXPECT_EQ(db().scalar(labels, {bert}).toInt(), 1) << round;  // the row names the holder
        // A third user must be turned away, and the answer must not depend on what the remover did
        // in between.
        EXPECT_EQ(carlRecords.claim(QStringLiteral("adresse"), 1, int(carl), {}).status,
                  RecordLocks::Status::HeldElsewhere)
            << round;
        // Frees the record so that the next round can start with a new leftover row.
        bertRecords.release(QStringLiteral("adresse"), 1);
    }
    // The remover works until it is stopped.
    remover.kill();
    remover.waitForFinished(10000);
}

// Checking that a user is not online and registering him are separate steps, so two logins can
// both pass the first. The registration itself has to let just one through.
TEST_P(InstanceTest, TwoLoginsOfOneUserAtOnceLetOnlyOneIn) {
    // A low iteration count keeps the password hashing short.
    setPasswordHashIterations(1000);
    const qint64 anna = tenant->addPerson(QStringLiteral("anna"), hashPassword(QStringLiteral("pw")));
    QTemporaryDir program;
    QFile cfg(QDir(program.path()).filePath(QStringLiteral("mivo.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("NOUPDATE\r\n");
    // Closing writes the buffered content out before the child processes read the folder.
    cfg.close();

    // Both workstations pass the name and password before either goes on.
    QProcess one, two;
    for (auto [p, ws] : {std::pair{&one, "PC-ZWEI # anna"}, std::pair{&two, "PC-DREI # anna"}}) {
        p->start(QStringLiteral(MIVO_LOGIN_HOLDER),
                 QStringList{QStringLiteral("login")} + holderTarget() +
                     QStringList{tenant->folder(), program.path(), QString::fromLatin1(ws), QStringLiteral("anna"),
                                 QStringLiteral("pw")});
        ASSERT_TRUE(p->waitForStarted());
    }
    // Both answers are awaited before any "go" is sent. Releasing the first one earlier would let
    // it register before the second had checked, and the race would not be tested.
    ASSERT_EQ(readAnswer(one), QStringLiteral("CHECKED"));
    ASSERT_EQ(readAnswer(two), QStringLiteral("CHECKED"));
    one.write("go\n");
    two.write("go\n");
    // The two run at the same time, so either may win; the checks below count answers and do not
    // look at who gave them.
    const QStringList answers{readAnswer(one), readAnswer(two)};
    EXPECT_EQ(answers.filter(QStringLiteral("READY")).size(), 1) << answers.join(QStringLiteral(" / ")).toStdString();
    // The loser is told the workstation of the winner, so both names are allowed. The anchors make
    // sure the whole line is this message.
    const QStringList refused = answers.filter(QRegularExpression(QStringLiteral("^REFUSED User %1 ist bereits an "
                                                                                 "Workstation PC-(ZWEI|DREI) # anna "
                                                                                 "angemeldet$")
                                                                      .arg(anna)));
    EXPECT_EQ(refused.size(), 1) << answers.join(QStringLiteral(" / ")).toStdString();
    // The loser must not leave an online row of its own.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM useronline WHERE usr_nlogin = ?"), {anna}).toInt(), 1);
    one.kill();
    two.kill();
    one.waitForFinished(10000);
    two.waitForFinished(10000);
}

// The engines are asked for at run time, and the name generator puts the engine into each test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, InstanceTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
