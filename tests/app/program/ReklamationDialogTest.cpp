// The complaint dialog as the program registers it for the rework copy: it names the part,
// starts from the caller's presets and hands back what was typed; "Abbrechen" answers false.
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/Subsystems.h"
#include "sales/positions/forms/ReklamationDialog.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using sales::forms::ReklamationDialog;

QString s(const char* t) { return QString::fromUtf8(t); }

class ReklamationDialogCaller : public ProgramTenant {
protected:
    void TearDown() override {
        alleSchliessen<ReklamationDialog>();
        ProgramTenant::TearDown();
    }
    // The quantity overtyped key by key and left with Tab.
    static void mengeTippen(ReklamationDialog& d, const char* menge) {
        ASSERT_TRUE(fokussieren(d.menge));
        QTest::keyClick(d.menge, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.menge, s(menge));
        QTest::keyClick(d.menge, Qt::Key_Tab);
    }
    frame::ScriptedMessageService messages;
};

TEST_P(ReklamationDialogCaller, HandsBackTheTypedQuantityAndReason) {
    QVariantMap answer{{s("nmenge"), 1}, {s("cgrund"), QString()}};
    bool ok = false;
    const bool gesehen = modalGesehen<ReklamationDialog>(
        [&] { ok = nav::runSubsystem(s("reklamation"), {{s("text"), s("AU-7/10 Zg-Nr.Z-4711")}}, answer); },
        [&](ReklamationDialog& d) {
            EXPECT_EQ(d.windowTitle(), s("Reklamation"));
            EXPECT_EQ(d.text->text(), s("AU-7/10 Zg-Nr.Z-4711"));
            EXPECT_EQ(d.menge->value(), 1.0) << "the caller's preset";
            EXPECT_TRUE(d.grund->toPlainText().isEmpty());
            mengeTippen(d, "3");
            tippen(d.grund, s("Grat an der Kante"));
            d.cmdOk->click();
        });
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(ok);
    EXPECT_EQ(answer.value(s("nmenge")).toDouble(), 3.0);
    EXPECT_EQ(answer.value(s("cgrund")).toString(), s("Grat an der Kante"));
    EXPECT_TRUE(messages.shown().empty());
}

// No pieces to rework is refused with a message and the dialog stays; "Abbrechen" answers false
// and leaves the presets.
TEST_P(ReklamationDialogCaller, RefusesNoQuantityAndCancelAnswersFalse) {
    QVariantMap answer{{s("nmenge"), 1}, {s("cgrund"), QString()}};
    bool ok = true;
    messages.answerMessage(frame::ResultOk);
    const bool gesehen = modalGesehen<ReklamationDialog>(
        [&] { ok = nav::runSubsystem(s("reklamation"), {{s("text"), s("AU-7/10 Zg-Nr.")}}, answer); },
        [&](ReklamationDialog& d) {
            mengeTippen(d, "0");
            d.cmdOk->click();
            EXPECT_TRUE(d.isVisible());
            ASSERT_FALSE(messages.shown().empty());
            EXPECT_EQ(messages.shown().back().text, s("Bitte geben Sie eine Menge größer 0 ein."));
            d.cmdAbbrechen->click();
        });
    ASSERT_TRUE(gesehen);
    EXPECT_FALSE(ok);
    EXPECT_EQ(answer.value(s("nmenge")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReklamationDialogCaller, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
