#include "app/SchemaUpdateService.h"
#include "frame/core/AppContext.h"
#include "frame/core/StartupSequence.h"
#include "frame/core/StartupUi.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/LoginDialog.h"
#include "frame/login/Anmeldung.h"
#include "frame/login/LoginSession.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/PasswordHash.h"
#include "frame/login/SchemaUpdate.h"
#include "platform/os/Workstation.h"
#include "platform/ini/IniFile.h"
#include "schema/NewTenant.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;

namespace {

class QuietStartupUi : public StartupUi {
public:
    void setStatus(const QString& text) override { statuses << text; }
    std::optional<QString> chooseTenant(const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseDataFolder() override { return std::nullopt; }
    QStringList statuses;
};

// A program folder with its program file and one SQLite tenant holding the full schema.
class LoginDialogStart : public ::testing::Test {
protected:
    void SetUp() override {
        setPasswordHashIterations(1000);
        mivo::os::setWorkstationIdentification(QStringLiteral("PC-TEST # tester"));
        programFile = QDir(program.path()).filePath(QStringLiteral("mivo"));
        QFile f(programFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!");
        f.close();
        setTenantDatabaseCreator([](db::Database& db) { schema::createTenantSchema(db); });
        app::registerSchemaUpdate();
        const NewTenantResult tenant = createTenantFolder(program.path(), {});
        ASSERT_TRUE(tenant.ok) << tenant.message.toStdString();
        dataFolder = tenant.folder;
        auto db = db::Database::open(db::ConnectionInfo::sqlite(QDir(dataFolder).filePath(kTenantDatabaseFile)));
        db->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname, per_cpass, per_cvorname, per_cnachname) "
                                "VALUES (7, 'anna', ?, 'Anna', 'Muster')"),
                 {hashPassword(QStringLiteral("pw"))});
    }
    void TearDown() override {
        setTenantDatabaseCreator({});
        setSchemaUpdate(nullptr);
        mivo::os::setWorkstationIdentification({});
    }
    StartEnvironment environment() {
        StartEnvironment env;
        env.runningFile = programFile;
        env.vendorDataRoot = QDir(user.path()).filePath(QStringLiteral("vendor"));
        env.userDataRoot = QDir(user.path()).filePath(QStringLiteral("user"));
        env.tempRoot = temp.path();
        return env;
    }

    ScopedAppContext scope;
    ScriptedMessageService messages;
    QTemporaryDir program, user, temp;
    QString programFile, dataFolder;
};

TEST_F(LoginDialogStart, FormAcceptsTheUserAndTheStartReachesTheMainWindow) {
    InstanceState state;
    AnmeldungEnvironment env;
    int formsShown = 0;
    env.showForm = [&](LoginSession& session) {
        ++formsShown;
        LoginDialog form(session);
        form.show();
        auto* name = form.findChild<QLineEdit*>(QStringLiteral("name"));
        auto* password = form.findChild<QLineEdit*>(QStringLiteral("passwort"));
        auto* ok = form.findChild<QPushButton*>(QStringLiteral("ok"));
        ASSERT_TRUE(name && password && ok);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        name->setText(QStringLiteral("Anna"));
        password->setText(QStringLiteral("falsch"));
        ok->click();
        EXPECT_TRUE(form.isVisible());  // a wrong password keeps the form open
        password->setText(QStringLiteral("PW"));
        ok->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    };
    QuietStartupUi ui;
    StartupSequence start(environment(), ui, makeLoginHook(state, env));
    ASSERT_EQ(start.run({}), StartOutcome::LoginReached);
    EXPECT_EQ(formsShown, 1);
    AppContext& ctx = appContext();
    EXPECT_EQ(ctx.user.nuserlogin, 7);
    EXPECT_EQ(ctx.user.cusername, QStringLiteral("Anna Muster"));
    ASSERT_TRUE(state.online);
    EXPECT_EQ(onlineRows(*ctx.tenant.database).size(), 1);
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Sie haben keine Zugangsberechtigung")});
    // A first login into a data folder without mivo.ini stamps it after the schema run.
    const QString stamp = ini::readProfileString(QDir(dataFolder).filePath(QStringLiteral("mivo.ini")),
                                                 QStringLiteral("\\DATEN\\"), QStringLiteral("Programmstand"))
                              .value_or(QString());
    EXPECT_FALSE(stamp.isEmpty());
    shutdownLoggedIn(ctx, state);
    EXPECT_TRUE(onlineRows(*ctx.tenant.database).isEmpty());
}

TEST_F(LoginDialogStart, CancelEndsTheStartAndEscapeAsksFirst) {
    InstanceState state;
    AnmeldungEnvironment env;
    env.showForm = [&](LoginSession& session) {
        LoginDialog form(session);
        form.show();
        messages.answerMessage(ResultCancel);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &escape);
        EXPECT_TRUE(form.isVisible());
        form.findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
        EXPECT_FALSE(form.isVisible());
    };
    QuietStartupUi ui;
    StartupSequence start(environment(), ui, makeLoginHook(state, env));
    EXPECT_EQ(start.run({}), StartOutcome::LoginRefused);
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Abbrechen ?")});
    EXPECT_FALSE(state.online);
}

}  // namespace
