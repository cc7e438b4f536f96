#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/BefehlWindow.h"
#include "platform/expr/Commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::frame;

namespace {

class BefehlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.registerRoutine(QStringLiteral("zaehlen"), [this](const expr::CallContext&) {
            ++calls;
            return expr::Value();
        });
        admin.nuserlogin = 1;
        setBefehlLockPanelFactory({});
    }
    void TearDown() override { setBefehlLockPanelFactory({}); }

    expr::CommandRegistry registry;
    ScriptedMessageService messages;
    UserSession admin;
    int calls = 0;
};

TEST_F(BefehlWindowTest, RefusedForOrdinaryUsersAndOnCancelledWarning) {
    UserSession user;
    user.nuserlogin = 12;
    EXPECT_EQ(befehl(registry, user, false, QStringLiteral("0")), nullptr);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Das Befehlsfenster ist nur für Administratoren freigegeben."));

    messages.answerMessage(ResultCancel);
    EXPECT_EQ(befehl(registry, admin, false, QStringLiteral("0")), nullptr);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].title, QStringLiteral("Achtung!!!!"));
    EXPECT_EQ(messages.shown()[1].type, ButtonsOkCancel | IconStop | DefaultButton2);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("befehl"));

    messages.answerMessage(ResultOk);
    EXPECT_EQ(befehl(registry, admin, false, QStringLiteral("1")), nullptr) << "no lock panel wired: stays shut";
}

TEST_F(BefehlWindowTest, RunsTheTextAndShowsTheOutput) {
    messages.answerMessage(ResultOk);
    std::unique_ptr<BefehlWindow> w(befehl(registry, admin, false, QStringLiteral("0")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Befehlsfenster"));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    w->editor()->setPlainText(QStringLiteral("DO zaehlen\nDO zaehlen"));
    w->findChild<QPushButton*>(QStringLiteral("ausfuehren"))->click();
    EXPECT_EQ(calls, 2);
    auto* out = w->findChild<QDialog*>(QStringLiteral("ausgabe"));
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->findChild<QPlainTextEdit*>(QStringLiteral("ausgabe_text"))->toPlainText().contains(
        QStringLiteral("Script ausgeführt")));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("script"));
    w->setFileChooser([&](QWidget*, bool) { return file; });
    w->speichern();
    w->editor()->clear();
    w->setFileChooser([&](QWidget*, bool) { return file + QStringLiteral(".fxs"); });
    w->laden();
    EXPECT_EQ(w->editor()->toPlainText(), QStringLiteral("DO zaehlen\nDO zaehlen"));
}

TEST_F(BefehlWindowTest, LockPanelGuardsTheTextUntilPassed) {
    std::function<void()> pass;
    setBefehlLockPanelFactory([&](QWidget* parent, std::function<void()> passed, std::function<void()>) {
        pass = std::move(passed);
        return new QWidget(parent);
    });
    messages.answerMessage(ResultOk);
    std::unique_ptr<BefehlWindow> w(befehl(registry, admin, false, QStringLiteral("1")));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->editor()->isEnabled());
    w->editor()->setPlainText(QStringLiteral("DO zaehlen"));
    w->ausfuehren();
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(pass);
    pass();
    EXPECT_TRUE(w->unlocked());
    EXPECT_TRUE(w->editor()->isEnabled());
    w->ausfuehren();
    EXPECT_EQ(calls, 1);

    messages.answerMessage(ResultOk);
    std::unique_ptr<BefehlWindow> dev(befehl(registry, admin, true, QStringLiteral("1")));
    ASSERT_TRUE(dev);
    EXPECT_TRUE(dev->unlocked()) << "development mode skips the panel";
}

}  // namespace
