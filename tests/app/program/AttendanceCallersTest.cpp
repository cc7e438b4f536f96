// The attendance list's "Anwesenheit" as the program registers it: the booking list of the
// first ticked person opens, nothing ticked says "Keine Auswahl".
#include "app/MainWindow.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "tests/navigator/ListWindowSteps.h"
#include "time/bookings/forms/BuchungslisteForm.h"
#include "ui/base/BaseLabel.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ToolbarMembers.h"
#include "navigator/lists/ResultTableModel.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class AttendanceCallers : public ProgramTenant {
protected:
    // The base class sets up first and the path is changed afterwards, so its set-up cannot
    // overwrite the value. The windows are created later, in the tests, and so find the shipped
    // registry.
    void SetUp() override {
        ProgramTenant::SetUp();
        context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);  // the shipped registry
    }
    frame::ScriptedMessageService messages;
};

TEST_P(AttendanceCallers, AnwesenheitOpensTheBookingsOfTheTickedPerson) {
    const qint64 huber = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("Huber")}, {s("per_cnachname"), s("Huber")}});
    auto window = app::createMainWindow();
    // The cast is unchecked and relies on `createMainWindow` building a `Hauptfrm`; another window
    // class would make each use below undefined.
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->resize(1580, 900);
    window->show();
    // The list is chosen before the toolbar is asked, since the button has to be shown for this
    // list.
    test::clickNode(haupt->haupt(), s("Personal"), s("ANW"));
    navigator::StdToolbar2& bar = haupt->toolbar();
    QPushButton* anwesenheit = bar.button(s("Basebutton66"));
    ASSERT_TRUE(anwesenheit && bar.shows(s("Basebutton66")));
    EXPECT_EQ(anwesenheit->text(), s("Anwesenheit"));

    // The ticks are set on the model by person id, without mouse clicks. An empty set comes first,
    // so the message is checked before any booking list has been opened.
    navigator::ListArea::of(haupt->haupt()).model()->setTicked({});
    anwesenheit->click();
    EXPECT_EQ(offen<time::bookings::forms::BuchungslisteForm>(), nullptr);
    EXPECT_EQ(messages.shownTexts().back(), s("Keine Auswahl"));

    navigator::ListArea::of(haupt->haupt()).model()->setTicked({huber});
    anwesenheit->click();
    auto* liste = offen<time::bookings::forms::BuchungslisteForm>();
    // On failure the messages shown so far are printed, because a refusal reaches the user as a
    // message box.
    ASSERT_NE(liste, nullptr) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(liste->werker->text().contains(s("Huber"))) << liste->werker->text().toStdString();
    // `offen` looks for open windows of this type, so a list left behind would spoil the check for
    // null in the next engine's run.
    alleSchliessen<time::bookings::forms::BuchungslisteForm>();
}

// A toolbar member that fails is told and logged; the main window stays for the next command.
TEST_P(AttendanceCallers, AFailingMemberIsToldAndTheWindowStays) {
    const auto& alle = navigator::memberCommands();
    const auto gefunden = std::find_if(alle.begin(), alle.end(), [](const navigator::MemberCommand& c) { return c.name == s("Basebutton66"); });
    ASSERT_NE(gefunden, alle.end());
    // A copy, not a reference: the registered list is about to be changed, and the real command is
    // needed afterwards to put it back.
    const navigator::MemberCommand echt = *gefunden;
    navigator::MemberCommand kaputt = echt;
    kaputt.click = [](navigator::EntryCommands&) { throw std::runtime_error("eingespielter Fehler"); };
    // The test relies on a command of the same name taking the place of the registered one; the
    // copy keeps its other fields, so only the click differs.
    navigator::addMemberCommands({kaputt});
    // The guard puts the real command back on each way out, also when an ASSERT leaves the test
    // early. The registry is shared by the process, so the throwing click would otherwise stay for
    // later tests.
    struct Zurueck {
        navigator::MemberCommand c;
        ~Zurueck() { navigator::addMemberCommands({c}); }
    } zurueck{echt};

    // The window is created after the exchange, so its toolbar cannot have taken the real command
    // beforehand.
    auto window = app::createMainWindow();
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->resize(1580, 900);
    window->show();
    test::clickNode(haupt->haupt(), s("Personal"), s("ANW"));
    QPushButton* knopf = haupt->toolbar().button(s("Basebutton66"));
    ASSERT_TRUE(knopf);
    // The exception starts inside a click handler. It has to be caught before it gets out into
    // Qt's event handling, otherwise it would leave this call and fail the test.
    knopf->click();
    ASSERT_FALSE(messages.shownTexts().isEmpty());
    // Only the beginning is compared, with the button's caption in it; what follows may vary.
    EXPECT_TRUE(messages.shownTexts().back().startsWith(s("„Anwesenheit“ konnte nicht ausgeführt werden."))) << messages.shownTexts().back().toStdString();
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, AttendanceCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
