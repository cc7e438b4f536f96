// The production list as the program registers it: the article costing page's entry form
// `fertigliste` shows the choice list, the print run's production-stage routine is filled, and
// the start mode "fertigung" asks for the order after the login.
#include "frame/core/AppContext.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "platform/hooks/HookCatalog.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ProductionListCallers : public ProgramTenant {
protected:
    frame::ScriptedMessageService messages;
};

TEST_P(ProductionListCallers, TheCostingPagesListShowsTheChoiceListFirst) {
    const qint64 auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("4711")}, {s("auf_nstatus"), 11}});
    const qint64 p = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("1")}, {s("adt_nmenge"), 2}});
    QStringList titel;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (auto* liste = qobject_cast<frame::AuswahlWindow*>(QApplication::activeModalWidget())) {
            titel << liste->windowTitle();
            liste->abbrechen();
        }
    });
    uhr.start();
    // As the page's "Fertigungsliste drucken" opens it: position, quantity, no print, no calculation.
    EXPECT_TRUE(nav::openEntryForm({s("fertigliste"), {p, s("1"), false, false, qint64(0)}, true}));
    uhr.stop();
    ASSERT_EQ(titel.size(), 1);  // cancelled: nothing further asked or printed
    EXPECT_EQ(titel.first(), s("Fertigungsliste"));
}

TEST_P(ProductionListCallers, ThePrintRunsStageRoutineIsFilled) {
    const auto befehle = hooks::keyedRegistry(s("output::print::druckbefehl"));
    ASSERT_TRUE(befehle);
    EXPECT_TRUE(befehle(s("fertigliste2")));
}

TEST_P(ProductionListCallers, StartModeFertigungAsksForTheOrder) {
    const frame::StartModeSpec* spec = frame::StartModes::instance().find(s("fertigung"));
    ASSERT_NE(spec, nullptr);
    const frame::ModeHandler* handler = frame::StartModes::instance().handler(s("fertigung"));
    ASSERT_NE(handler, nullptr) << "no longer refused as not available";
    messages.answerInput(s("0815"));
    frame::StartArguments arguments;
    frame::ModeRun run{*spec, arguments, frame::appContext()};
    EXPECT_EQ((*handler)(run), 0);
    EXPECT_TRUE(messages.shownTexts().contains(s("Auftrag nicht gefunden"))) << messages.shownTexts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductionListCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
