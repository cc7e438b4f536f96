#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/login/Anmeldung.h"
#include "frame/login/LoginSession.h"
#include "frame/login/OnlineUsers.h"
#include "platform/os/Workstation.h"
#include "platform/ini/IniFile.h"
#include "platform/os/FileTimes.h"
#include "tests/frame/login/TestTenant.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;

namespace {

class AnmeldungTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        mivo::os::setWorkstationIdentification(QStringLiteral("PC-EINS # anna"));
        tenant = &TestTenant::forEngine(GetParam());
        AppContext& ctx = scope.context();
        ctx.paths.cdefpath = program.path();
        ctx.paths.logFolder = program.path();
        ctx.paths.cdatapath = data.path();
        ctx.paths.cmivofilename = QDir(program.path()).filePath(QStringLiteral("mivo"));
        write(ctx.paths.cmivofilename, "#!");
        os::setLastWriteTime(ctx.paths.cmivofilename, QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
        ctx.tenant.database = &tenant->db();
        env.showForm = [this](LoginSession& s) { outcome = s.anmelden({}, name, QStringLiteral("pw")); };
        env.status = [this](const QString& t) { statuses << t; };
    }
    void TearDown() override { mivo::os::setWorkstationIdentification({}); }
    static void write(const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString stamp() {
        return ini::readProfileString(QDir(data.path()).filePath(QStringLiteral("mivo.ini")),
                                      dataFolderSection(data.path()), QStringLiteral("Programmstand"))
            .value_or(QString());
    }

    ScopedAppContext scope;
    ScriptedMessageService messages;
    QTemporaryDir program, data;
    TestTenant* tenant = nullptr;
    AnmeldungEnvironment env;
    QString name = QStringLiteral("anna");
    LoginSession::Outcome outcome = LoginSession::Outcome::StayOpen;
    QStringList statuses;
};

TEST_P(AnmeldungTest, UpdateSwitchFileDecidesAndLoginRegistersTheInstance) {
    tenant->addPerson(QStringLiteral("anna"), QStringLiteral("pw"), QStringLiteral("per_cvorname = ?"), {QStringLiteral("Anna")});
    const QString cfg = QDir(program.path()).filePath(QStringLiteral("mivo.cfg"));
    write(cfg, "noupdate \r\nweiter");
    InstanceState state;
    ASSERT_TRUE(anmeldung(scope.context(), state, env));
    EXPECT_TRUE(stamp().isEmpty());  // suppressed: no run, no stamp
    EXPECT_FALSE(statuses.contains(QStringLiteral("Tabellen werden aktualisiert")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("User: Anna")));
    ASSERT_TRUE(state.online);
    EXPECT_EQ(onlineRows(tenant->db()).size(), 1);
    EXPECT_TRUE(scope.context().options.gloptionsfromarray);
    shutdownLoggedIn(scope.context(), state);

    write(cfg, "[Settings]\r\nNOUPDATE");  // a section header is no switch
    statuses.clear();
    InstanceState second;
    ASSERT_TRUE(anmeldung(scope.context(), second, env));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Tabellen werden aktualisiert")));
    EXPECT_EQ(stamp(), QStringLiteral("04.05.2026 10:30"));
    // The program file is not newer than the stamp now: the next login runs nothing.
    shutdownLoggedIn(scope.context(), second);
    statuses.clear();
    InstanceState third;
    ASSERT_TRUE(anmeldung(scope.context(), third, env));
    EXPECT_FALSE(statuses.contains(QStringLiteral("Tabellen werden aktualisiert")));
}

TEST_P(AnmeldungTest, NobodyLoggedInEndsTheSequenceWithoutARow) {
    tenant->addPerson(QStringLiteral("anna"), QStringLiteral("anders"));
    InstanceState state;
    EXPECT_FALSE(anmeldung(scope.context(), state, env));
    EXPECT_EQ(outcome, LoginSession::Outcome::StayOpen);
    EXPECT_FALSE(state.online);
    EXPECT_TRUE(onlineRows(tenant->db()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, AnmeldungTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
