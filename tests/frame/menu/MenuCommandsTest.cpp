#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/menu/CommandWindow.h"
#include "frame/core/AppContext.h"
#include "frame/menu/MenuCommands.h"
#include "platform/expr/Commands.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

using namespace mivo::frame;
namespace expr = mivo::expr;

namespace {

class MenuCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setErrorLogLocation(dir.path(), QStringLiteral("mivo"));
        registry.registerForm(QStringLiteral("passwort2"), [this](const expr::CallContext&) {
            ++opened;
            return expr::Value();
        });
    }
    QString log() const {
        QFile f(errorLogPath(QDate::currentDate().year()));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
    ScriptedMessageService messages;
    expr::CommandRegistry registry;
    int opened = 0;
};

TEST_F(MenuCommandsTest, RegisteredCommandRunsAndUnknownOneIsShownAndLogged) {
    EXPECT_TRUE(runMenuCommand(registry, QStringLiteral("DO FORM forms\\passwort2.scx")));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(runMenuCommand(registry, QStringLiteral("  ")));

    QString error;
    EXPECT_FALSE(runMenuCommand(registry, QStringLiteral("DO FORM gibtsnicht"), nullptr, &error));
    EXPECT_TRUE(error.contains(QLatin1String("Unbekannter Befehl")));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Der Menübefehl konnte nicht ausgeführt werden:")));
    EXPECT_TRUE(log().contains(QLatin1String("DO FORM gibtsnicht")));

    EXPECT_FALSE(runMenuCommand(registry, QStringLiteral("DO FORM (")));  // does not compile
    EXPECT_EQ(messages.shown().size(), 2u);
}

TEST_F(MenuCommandsTest, CommandWindowOpensOnlyForAdministrators) {
    const struct {
        int user;
        bool adminFlag;
        const char* rights;
        bool development;
        const char* passwortschutz;
        bool allowed;
        bool panel;
    } cases[] = {
        {0, false, "", false, "0", false, false},   // no login: stays shut
        {12, false, "", false, "0", false, false},  // ordinary user
        {12, true, "", false, "1", true, true},     // admin flag, lock panel on
        {12, false, "Admin", false, "0", true, false},
        {1, false, "", true, "1", true, false},     // development mode skips the panel
    };
    for (const auto& c : cases) {
        UserSession u;
        u.nuserlogin = c.user;
        u.luseradmin = c.adminFlag;
        u.cuserberechtigung = QString::fromLatin1(c.rights);
        const BefehlAccess a = befehlAccess(u, c.development, QString::fromLatin1(c.passwortschutz));
        EXPECT_EQ(a.allowed, c.allowed) << c.user;
        EXPECT_EQ(a.lockPanel, c.panel) << c.user;
        EXPECT_EQ(a.refusal.isEmpty(), c.allowed);
    }
}

TEST_F(MenuCommandsTest, CommandWindowRunsScriptsAndKeepsSavedText) {
    expr::Variables vars;
    BefehlRun r = runBefehl(registry, QStringLiteral("x = 2\nDO FORM passwort2"), vars);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.output.last(), QStringLiteral("Script ausgeführt"));
    EXPECT_EQ(opened, 1);
    r = runBefehl(registry, QStringLiteral("x = 1\nDO nix"), vars);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.output.join(QString()).contains(QLatin1String("Zeile 2")));

    const QString text = QStringLiteral("* Prüfung\r\nDO FORM passwort2\n\nx = \"ä\"");
    const QString file = fxsFileName(dir.filePath(QStringLiteral("script")));
    EXPECT_TRUE(file.endsWith(QLatin1String("script.fxs")));
    ASSERT_TRUE(saveFxs(file, text));
    EXPECT_EQ(loadFxs(file).value_or(QString()), text);
    QString error;
    EXPECT_FALSE(loadFxs(dir.filePath(QStringLiteral("fehlt.fxs")), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
