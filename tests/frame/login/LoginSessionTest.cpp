/*
 * Logs in through LoginSession and checks the outcome, the user placed in the context, the
 * messages shown, the stored password and the boot log. The context and the workstation
 * identification are prepared before a session is created, and one session is then used for
 * several attempts, because it counts the failed ones. Message texts are collected by a
 * ScriptedMessageService, so no dialog has to be answered. The last test goes without the prepared
 * database and lets the session open a server tenant from a folder.
 */
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/login/BootLog.h"
#include "frame/login/LoginSession.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/PasswordHash.h"
#include "platform/os/Workstation.h"
#include "platform/db/RecordLockService.h"
#include "tests/frame/login/TestTenant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;

namespace {

// Runs once per engine. The tests in this class pass an empty tenant name, since the context
// already points at the tenant's database.
class LoginSessionTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // The workstation is set here because the tests create their sessions afterwards. The program
    // folder also serves as log folder, which is where bootLog looks.
    void SetUp() override {
        setPasswordHashIterations(1000);
        mivo::os::setWorkstationIdentification(QStringLiteral("PC-EINS # anna"));
        tenant = &TestTenant::forEngine(GetParam());
        AppContext& ctx = scope.context();
        ctx.paths.cdefpath = program.path();
        ctx.paths.logFolder = program.path();
        ctx.paths.cdatapath = tenant->folder();
        ctx.tenant.database = &tenant->db();
    }
    void TearDown() override { mivo::os::setWorkstationIdentification({}); }
    AppContext& ctx() { return scope.context(); }
    // Reads the column directly, so a test sees what was stored and not what the session believes.
    QString storedPassword(qint64 id) {
        return tenant->db().scalar(QStringLiteral("SELECT per_cpass FROM person WHERE per_nid = ?"), {id}).toString();
    }
    // Lines end with CR LF, so the empty part after the last one is skipped. A log that does not
    // exist gives an empty list, which the size check in the test then reports.
    QStringList bootLog() {
        QFile f(QDir(program.path()).filePath(kBootLogFile));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    ScopedAppContext scope;
    QTemporaryDir program;
    TestTenant* tenant = nullptr;
    // Not handed to the sessions; it is enough that it exists while they run. Declared after the
    // context, it is destroyed before it.
    ScriptedMessageService messages;
};

// Of four tries, three count: a wrong password, an unknown name and another wrong password. The
// third one ends the login with Refused instead of StayOpen.
TEST_P(LoginSessionTest, ThreeWrongPasswordsEndTheLogin) {
    tenant->addPerson(QStringLiteral("anna"), hashPassword(QStringLiteral("geheim")));
    LoginSession session(ctx());
    EXPECT_EQ(session.anmelden({}, QStringLiteral("anna"), QStringLiteral("falsch")), LoginSession::Outcome::StayOpen);
    EXPECT_EQ(session.anmelden({}, QStringLiteral("anna"), QString()), LoginSession::Outcome::StayOpen);  // not counted
    // An unknown name gets the same text as a wrong password, so the message does not tell whether
    // the name exists.
    EXPECT_EQ(session.anmelden({}, QStringLiteral("niemand"), QStringLiteral("geheim")), LoginSession::Outcome::StayOpen);
    EXPECT_EQ(session.attempts(), 2);
    EXPECT_EQ(session.anmelden({}, QStringLiteral("anna"), QStringLiteral("auch falsch")), LoginSession::Outcome::Refused);
    // A refused login leaves no user in the context.
    EXPECT_EQ(ctx().user.nuserlogin, 0);
    // The whole list is compared, so an additional message or a different order fails too. The
    // third violation has a text of its own that replaces the usual one.
    EXPECT_EQ(messages.shownTexts(),
              (QStringList{QStringLiteral("Sie haben keine Zugangsberechtigung"),
                           QStringLiteral("Geben Sie bitte den Namen und das Paßwort ein !"),
                           QStringLiteral("Sie haben keine Zugangsberechtigung"),
                           QStringLiteral("Sie haben die Zugangsberechtigung zum dritten Mal verletzt")}));
}

// A password still stored as plain text is compared without regard to case, and the successful
// login replaces it by a hash.
TEST_P(LoginSessionTest, PlainPasswordInAnyCaseLogsInAndIsRehashed) {
    const qint64 id = tenant->addPerson(QStringLiteral("Anna"), QStringLiteral("GeHeim"),
                                        QStringLiteral("per_cvorname = ?, per_cnachname = ?"),
                                        {QStringLiteral("Anna"), QStringLiteral("Muster")});
    LoginSession session(ctx());
    // A failed try comes first, to show below that it adds no line to the boot log.
    EXPECT_EQ(session.anmelden({}, QStringLiteral("falsch"), QStringLiteral("x")), LoginSession::Outcome::StayOpen);
    // Blanks around the name and before the password are ignored, as is the case of both.
    EXPECT_EQ(session.anmelden({}, QStringLiteral("  ANNA "), QStringLiteral(" geheim")), LoginSession::Outcome::Accepted);
    EXPECT_EQ(ctx().user.nuserlogin, id);
    EXPECT_EQ(ctx().user.cusername, QStringLiteral("Anna Muster"));
    const QString stored = storedPassword(id);
    EXPECT_TRUE(isPasswordHash(stored));
    // The spelling tried here differs from the stored and the typed one, so ignoring case must
    // also work with the new hash.
    EXPECT_TRUE(verifyPassword(QStringLiteral("GEHEIM"), stored).ok);

    const QStringList log = bootLog();
    // One line for the program start and one for the accepted login, although there were two
    // tries.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Programmstart:"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(" PC-EINS # anna")));
    // The id is right-aligned to ten characters: an id of 7 appears as nine blanks and the digit.
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("User :%1 Anna Muster Login:").arg(id, 10))) << log[1].toStdString();
    // The lines are joined and searched in any case, so the password must not show up in the log
    // in whatever spelling.
    EXPECT_FALSE(log.join(QString()).contains(QStringLiteral("geheim"), Qt::CaseInsensitive));
}

// A person whose per_csys equals the workstation identification is logged in there without a
// password. Everyone else at that workstation is not affected by the test.
TEST_P(LoginSessionTest, BoundWorkstationLogsItsPersonInWithoutPassword) {
    // An unbound person is added first, so that simply taking the first row would give the wrong
    // name.
    tenant->addPerson(QStringLiteral("berta"), hashPassword(QStringLiteral("x")));
    const qint64 bound = tenant->addPerson(QStringLiteral("Werk1"), hashPassword(QStringLiteral("y")),
                                           QStringLiteral("per_csys = ?"), {QStringLiteral("PC-EINS # anna")});
    LoginSession session(ctx());
    ASSERT_TRUE(session.boundWorkstation());
    EXPECT_EQ(session.initialName(), QStringLiteral("Werk1"));
    // In the first test an empty password keeps the login open; here the binding makes it
    // acceptable.
    EXPECT_EQ(session.anmelden({}, QStringLiteral("Werk1"), QString()), LoginSession::Outcome::Accepted);
    EXPECT_EQ(ctx().user.nuserlogin, bound);

    // The same tenant seen from another workstation has nobody bound, so the new session must ask
    // for a login.
    mivo::os::setWorkstationIdentification(QStringLiteral("PC-ZWEI # anna"));
    LoginSession other(ctx());
    EXPECT_FALSE(other.boundWorkstation());
}

// Three online rows name the same user: a live one elsewhere, an ended one elsewhere and a live
// one here. Only the first may block the login.
TEST_P(LoginSessionTest, UserLiveAtAnotherWorkstationIsRefusedEndedRowsDoNot) {
    const qint64 id = tenant->addPerson(QStringLiteral("anna"), hashPassword(QStringLiteral("pw")));
    // A service of its own stands for the other program, so its locks can be ended separately.
    auto otherLocks = db::RecordLockService::open(tenant->info());
    auto other = OnlineInstance::registerInstance(tenant->db(), *otherLocks, int(id), QStringLiteral("PC-ZWEI # anna"),
                                                  QDateTime::currentDateTime());
    ASSERT_TRUE(other);
    // Ended instances of the same user elsewhere, and a live one on this workstation.
    tenant->db().exec(QStringLiteral("INSERT INTO useronline (usr_nid, usr_login, usr_nlogin) VALUES (?, ?, ?)"),
                      {tenant->db().nextId(QStringLiteral("useronline"), QStringLiteral("usr_nid")),
                       QStringLiteral("PC-DREI # anna"), id});
    // A live row here as well (registering refuses a second workstation, so it is written raw).
    auto hereLocks = db::RecordLockService::open(tenant->info());
    const qint64 here = tenant->db().nextId(QStringLiteral("useronline"), QStringLiteral("usr_nid"));
    // The lock on the row's id is what makes it count as live; the PC-DREI row above has none.
    ASSERT_TRUE(hereLocks->tryLock(db::RecordLockService::OnlineUser, here));
    tenant->db().exec(QStringLiteral("INSERT INTO useronline (usr_nid, usr_login, usr_nlogin) VALUES (?, ?, ?)"),
                      {here, QStringLiteral("PC-EINS # anna"), id});

    LoginSession session(ctx());
    EXPECT_EQ(session.anmelden({}, QStringLiteral("anna"), QStringLiteral("pw")), LoginSession::Outcome::StayOpen);
    // The message must name PC-ZWEI: PC-DREI has ended, and PC-EINS is this workstation.
    EXPECT_EQ(messages.shownTexts().value(0),
              QStringLiteral("User %1 ist bereits an Workstation PC-ZWEI # anna angemeldet").arg(id));
    // The password was right, so this refusal does not use up one of the three tries.
    EXPECT_EQ(session.attempts(), 0);

    // The instance was registered with a reference to these locks, so it has to go before the
    // service does.
    other.reset();
    otherLocks.reset();  // that instance ends
    // The same session can go on, and the live row on this workstation does not stand in the way.
    EXPECT_EQ(session.anmelden({}, QStringLiteral("anna"), QStringLiteral("pw")), LoginSession::Outcome::Accepted);
}

// Follows one session from the old password through a rejected and an accepted change to a login
// with the new one.
TEST_P(LoginSessionTest, PasswordChangeStoresTheHashAndRefusesDifferingEntries) {
    const qint64 id = tenant->addPerson(QStringLiteral("anna"), QStringLiteral("alt"));
    LoginSession session(ctx());
    // The last argument asks for a password change: with the right password the outcome is then
    // ChangePassword and not Accepted.
    ASSERT_EQ(session.anmelden({}, QStringLiteral("anna"), QStringLiteral("alt"), 1),
              LoginSession::Outcome::ChangePassword);
    // The two entries are compared with case, although a login ignores it, so "Neu1" and "neu1"
    // count as different.
    EXPECT_FALSE(session.changePassword(QStringLiteral("Neu1"), QStringLiteral("neu1")));
    // Trailing blanks do not make the entries differ.
    EXPECT_TRUE(session.changePassword(QStringLiteral("Neu1"), QStringLiteral("Neu1  ")));
    EXPECT_TRUE(verifyPassword(QStringLiteral("neu1"), storedPassword(id)).ok);
    EXPECT_EQ(session.anmelden({}, QStringLiteral("anna"), QStringLiteral("Neu1")), LoginSession::Outcome::Accepted);
    EXPECT_EQ(messages.shownTexts(),
              (QStringList{QStringLiteral("Sie haben zwei verschiedene Eingaben gemacht! Passwort wurde nicht geändert"),
                           QStringLiteral("Passwort erfolgreich geändert")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginSessionTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace

namespace {

// A plain test and not part of the engine series, since it makes sense for PostgreSQL only. It
// covers the way from a tenant folder with a server configuration to an open database.
TEST(ServerTenant, FolderWithServerConfigLogsIntoItsPostgresDatabase) {
    // Without a server the test is reported as skipped, not as failed.
    if (!mivo::test::postgresExpected())
        GTEST_SKIP() << "no PostgreSQL in this run";
    setPasswordHashIterations(1000);
    TestTenant& server = TestTenant::forEngine(db::Engine::PostgreSQL);
    server.addPerson(QStringLiteral("anna"), hashPassword(QStringLiteral("pw")));
    QTemporaryDir program;
    const QDir dir(program.path());
    // The part after the dot becomes the tenant's name: "daten.zentrale" is chosen below as
    // "Zentrale".
    ASSERT_TRUE(dir.mkpath(QStringLiteral("daten.zentrale")));
    // No password here: the client's password file or environment supplies it.
    ASSERT_TRUE(mivo::test::writeServerConfig(dir.filePath(QStringLiteral("daten.zentrale")), server.info()));

    // Unlike in the fixture above, no database is put into the context, so the session has to open
    // one itself.
    ScopedAppContext scope;
    ScriptedMessageService messages;
    AppContext& ctx = scope.context();
    ctx.paths.cdefpath = program.path();
    ctx.paths.logFolder = program.path();
    LoginSession session(ctx);
    // The configured folder must be found as the only tenant before the login can choose it by
    // name.
    ASSERT_EQ(session.tenants().entries.size(), 1);
    EXPECT_EQ(session.anmelden(QStringLiteral("Zentrale"), QStringLiteral("anna"), QStringLiteral("pw")),
              LoginSession::Outcome::Accepted)
        << messages.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ctx.tenant.backend, Backend::PostgreSQL);
    EXPECT_EQ(ctx.tenant.cmandant, QStringLiteral("Zentrale"));
    // Fetches the database the session opened during the login; its engine confirms that the
    // server was used.
    auto opened = session.takeOpenedDatabase();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->engine(), db::Engine::PostgreSQL);
}

}  // namespace
