// The customer archive as the program registers it: the menu row opens the browser for an address
// given by its id, and the address toolbar's folder choice reaches the picker.
#include "app/ProgramCommands.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/forms/TobitForm.h"
#include "platform/db/Database.h"
#include "platform/expr/Commands.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ArchiveCallers : public ProgramTenant {};

// Scans the top-level widgets and gives the first visible browser. A hidden one is passed over, so
// null means that none is on screen.
office::forms::TobitForm* offenerBrowser() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<office::forms::TobitForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

TEST_P(ArchiveCallers, TheMenuRowOpensTheBrowserOfTheAddress) {
    frame::ScriptedMessageService m;
    QTemporaryDir ablage;
    const qint64 adrid = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("ARCHIV")}});
    // The archive row ties the empty temporary folder to the address by its id. With no file in
    // the folder, the browser is later expected to list nothing.
    insertKeyedRow(*db, s("tobarchiv"), s("arc_nid"), {{s("arc_nadrid"), adrid}, {s("arc_ntyp"), 2}, {s("arc_id"), ablage.path()}});

    QString befehl;
    // The command is read from the shipped table by its caption, so a renamed row leaves `befehl`
    // empty and the next assertion stops the test.
    for (const frame::MenuTableRow& r : frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv")))
        if (r.menutext == s("Kundenarchiv der Adresse ..."))
            befehl = r.befehl;
    ASSERT_EQ(befehl, s("DO FORM tobit"));
    // Without a current address the menu row says so and opens nothing.
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    QString fehler;
    frame::runMenuCommand(commands, befehl, nullptr, &fehler);
    EXPECT_EQ(offenerBrowser(), nullptr);
    EXPECT_TRUE(m.shownTexts().contains(s("Adresse nicht gefunden")));

    ASSERT_TRUE(nav::openEntryForm({s("tobit"), {adrid}, false, false})) << m.shownTexts().join(u'|').toStdString();
    // A QPointer turns null if the form is destroyed elsewhere, so the delete below cannot hit a
    // dead object.
    QPointer<office::forms::TobitForm> f = offenerBrowser();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->zeilen().isEmpty());
    // Removed by hand because `offenerBrowser` searches the whole application: a browser left open
    // would be found by the next engine's run, which expects none at first.
    delete f.data();

    // Only the registration of the folder choice is checked here; the picker itself is not run.
    EXPECT_TRUE(nav::hasSubsystem(s("tob_ordner")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
