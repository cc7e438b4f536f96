// The kiosk and station pattern, offscreen: a registered test form opens on the mode's
// tenant, the process state is the mode's, and the run ends when the form closes.
#include "frame/core/AppContext.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/forms/AboutBox.h"
#include "frame/forms/KioskMode.h"
#include "tests/frame/core/CoreTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mivo::frame;

namespace {

class Kiosk : public ::testing::Test {
public:
    void SetUp() override {
        programFile = QDir(program.path()).filePath(QStringLiteral("mivo"));
        mivo::test::writeFile(programFile, "#!");
        tenant = mivo::test::makeTenant(program.path(), QStringLiteral("daten.zeit"));
    }
    void TearDown() override {
        for (const char* word : {"zeiterfassung", "terminal"})
            StartModes::instance().registerHandler(QString::fromLatin1(word), {});
        setErrorLogLocation(QDir::tempPath());
    }
    StartOutcome start(const QStringList& values) {
        StartEnvironment env;
        env.runningFile = programFile;
        env.vendorDataRoot = QDir(user.path()).filePath(QStringLiteral("Tessavorn"));
        env.userDataRoot = QDir(user.path()).filePath(QStringLiteral("Tessavorn/mivo"));
        env.tempRoot = temp.path();
        StartupSequence sequence(std::move(env), ui, [this](AppContext&) { return ++logins, true; });
        const StartOutcome outcome = sequence.run(StartArguments::fromList(values));
        exitCode = sequence.exitCode();
        return outcome;
    }

    ScopedAppContext scope;
    QTemporaryDir program, user, temp;
    QString programFile, tenant;
    mivo::test::FakeStartupUi ui;
    ScriptedMessageService dialogs;
    int logins = 0;
    int exitCode = -1;
};

TEST_F(Kiosk, TheStationFormRunsAsTheModeUntilItClosesAndThenTheModeEnds) {
    struct Seen {
        bool visible = false;
        bool databaseOpen = false;
        int user = -1;
        bool autoLogoff = false;
        QString log;
        QString folder;
    } seen;
    QPointer<QWidget> form;
    ASSERT_TRUE(StartModes::instance().registerHandler(
        QStringLiteral("zeiterfassung"), kioskMode([&](ModeRun& run) {
            auto* widget = new QLabel(QStringLiteral("Terminal"));
            form = widget;
            QTimer::singleShot(50, widget, [&, widget] {
                const AppContext& ctx = appContext();
                seen = {widget->isVisible(), ctx.tenant.database != nullptr, ctx.user.nuserlogin,
                        ctx.run.lautoabmelden, errorLogName(), ctx.paths.cdatapath};
                widget->close();
            });
            (void)run;
            return widget;
        })));
    EXPECT_EQ(start({"zeiterfassung", "", tenant}), StartOutcome::ModeEnded);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.databaseOpen);
    EXPECT_EQ(seen.user, 999);  // without a second value
    EXPECT_TRUE(seen.autoLogoff);
    EXPECT_EQ(seen.log, QStringLiteral("zeiterfassung"));
    EXPECT_EQ(seen.folder, QFileInfo(tenant).absoluteFilePath());
    EXPECT_TRUE(form.isNull());  // the form is gone with the run
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(errorLogName(), QStringLiteral("mivo"));  // the mode's log ends with it
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

TEST_F(Kiosk, AFormThatCannotOpenEndsTheModeWithAnError) {
    ASSERT_TRUE(StartModes::instance().registerHandler(QStringLiteral("terminal"),
                                                       kioskMode([](ModeRun&) -> QWidget* { return nullptr; })));
    EXPECT_EQ(start({"terminal", "5", tenant}), StartOutcome::ModeEnded);
    EXPECT_EQ(exitCode, 1);
}

TEST(AboutBox, ShowsProgramNameAndVersionModally) {
    QString text;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    Aboutbox(QStringLiteral("mivo"), QStringLiteral("1.2.3"));
    EXPECT_EQ(text, QStringLiteral("mivo\nVersion 1.2.3"));
    EXPECT_EQ(aboutText(QStringLiteral("mivo"), QString()), QStringLiteral("mivo\nVersion 0.0.0"));
}

}  // namespace
