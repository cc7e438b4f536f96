// The open-items overview and the commission statement as the program registers them: the menu
// bar's row under "Auswertungen" opens `stats3`, whose "..." opens the result list over its
// documents, and the shipped print definition of the commission list names the form.
#include "app/ProgramCommands.h"
#include "exchange/forms/OffenePostenForm.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "production/dayplan/forms/UebersichtForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

template <class Form>
Form* offenesFenster() {
    // Goes through the application's top-level windows and returns the first visible one of the
    // wanted class. The visibility test skips windows that are closed but not yet deleted. With
    // two open windows of one class the choice would depend on Qt's order, so the tests keep to
    // one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

class OpenItemCallers : public ProgramTenant {};

TEST_P(OpenItemCallers, TheMenuRowOpensTheOverviewAndItsListsOpenTheResultList) {
    frame::ScriptedMessageService messages;
    const qint64 kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Becker")}});
    // The only amount the test stores: 250.00 on a single invoice. The overview's sum and the one
    // row of the result list both follow from it.
    insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                   {{s("auf_nstatus"), 13}, {s("auf_cfaufnr"), s("R-1")}, {s("auf_nadrid"), kunde}, {s("auf_lfestpreis"), true},
                    {s("auf_nwert"), s("250.00")}});
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    // The table is read a second time so that the test can look at the row itself; the registry
    // above got the same file.
    const auto zeilen = frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    // Searches by command rather than by caption, so the menu and the menu text can be checked
    // separately afterwards.
    const auto zeile = std::find_if(zeilen.begin(), zeilen.end(), [](const frame::MenuTableRow& r) { return r.befehl == s("DO FORM stats3"); });
    // Has to hold before zeile is dereferenced, as find_if returns end() when no row matches.
    ASSERT_NE(zeile, zeilen.end());
    EXPECT_EQ(zeile->name1, s("auswertungen"));
    EXPECT_EQ(zeile->menutext, s("Übersicht der offenen Posten ..."));
    QString fehler;
    // Runs the command text taken from the row, so the path from the menu file to the open form is
    // tested as a whole.
    ASSERT_TRUE(frame::runMenuCommand(commands, zeile->befehl, nullptr, &fehler)) << fehler.toStdString();
    auto* form = offenesFenster<exchange::forms::OffenePostenForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), s("Übersicht der offenen Posten"));
    EXPECT_EQ(form->felder.at(s("sum_ausrg"))->text(), s("250,00 €"));
    // The result list is looked up as soon as click() returns, so it must open without blocking.
    form->details.at(exchange::statistics::OffenePostenListe::Ausgangsrechnungen)->click();
    auto* liste = offenesFenster<production::dayplan::forms::UebersichtForm>();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->liste->rowCount(), 1);
    liste->close();
    form->close();
    // Lets events still pending after the two windows close run before the messages are examined.
    QApplication::processEvents();
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar")) && !t.contains(s("Lagerbestand"))) << t.toStdString();
}

TEST_P(OpenItemCallers, TheCommissionListsDefinitionNamesTheRegisteredForm) {
    const auto definitionen = output::ladeStandarddefinitionen(s(MIVO_SOURCE_DIR "/menu/ausdrucke.csv"));
    const auto it = std::find_if(definitionen.begin(), definitionen.end(), [](const auto& d) { return d.text == s("Provisionsabrechnung"); });
    ASSERT_NE(it, definitionen.end());
    EXPECT_EQ(it->status, 1066) << "offered on the list of open commissions";
    EXPECT_EQ(it->befehl, s("DO FORM provisabrechnung"));
    // Looks up the form under the name used in the command checked just before; a definition
    // naming an unregistered form would give null here.
    EXPECT_NE(sales::print::druckbefehle().form(s("provisabrechnung")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenItemCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
