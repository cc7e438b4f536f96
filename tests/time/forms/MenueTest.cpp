// The shipped menus reach the forms: the navigator rows of types 5, 2005, 22 and 3008 name
// registered forms, and the menu bar's items open the rounding rules and the month's
// carry-overs.
#include "tests/time/forms/ZeitFormTenant.h"

#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "platform/expr/Commands.h"
#include "time/forms/RundenForm.h"
#include "time/forms/UebertragForms.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/StartForm.h"

#include <QTimer>

using namespace mivo;

namespace mivo::test {
namespace {

// Uses the tenant as it is, since opening the forms from the menu bar needs its database.
class Menue : public ZeitFormTenant {};

TEST_P(Menue, NavigatorRowsNameTheRegisteredForms) {
    // Reads the menu file from the source tree and not a copy made for the test, so a wrong form
    // name in it fails here.
    const nav::MenuBaumLoad load = nav::readMenuBaum(t(MIVO_SOURCE_ROOT "/menu/menubaum.csv"));
    for (const auto& [typ, form] : {std::pair{5, "feiert"}, {2005, "ferien"}, {22, "azmodell_new"}, {3008, "lohnart"}}) {
        const nav::MenuBaumRow* row = nav::findType(load.rows, typ);
        ASSERT_NE(row, nullptr) << typ;
        EXPECT_EQ(row->formular, t(form)) << typ;
        // The name in the row is not enough: it must also be registered, as that is how the form
        // is found when it is opened.
        EXPECT_TRUE(nav::entryFormRegistered(row->formular)) << form;
    }
}

TEST_P(Menue, MenuBarItemsOpenTheirForms) {
    expr::CommandRegistry commands;
    app::registerTimeCommands(commands);
    const std::vector<frame::MenuTableRow> rows = frame::readMenuTable(t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    for (const char* form : {"runden", "zeitübertrag2"}) {
        // The row is looked for by its exact command text, so a command spelled differently in the
        // menu file counts as not found.
        const QString befehl = t("DO FORM ") + t(form);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const frame::MenuTableRow& r) { return r.befehl == befehl; });
        ASSERT_NE(row, rows.end()) << form;
        QString geoeffnet;
        // The timer is set before the command because the form must be found and closed while
        // runMenuCommand() is still running: the name is compared right after it. The lambda can
        // hold geoeffnet by reference, since the variable lives until the end of this pass.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Only a visible form counts, so one that is hidden but not yet destroyed is not
                // taken for the one just opened.
                if (auto* r = qobject_cast<time::forms::RundenForm*>(w); r && r->isVisible()) {
                    geoeffnet = r->objectName();
                    r->cancelClick();
                } else if (auto* u = qobject_cast<time::forms::Zeituebertrag2Form*>(w); u && u->isVisible()) {
                    geoeffnet = u->objectName();
                    u->cancelClick();
                }
            }
        });
        QString fehler;
        EXPECT_TRUE(frame::runMenuCommand(commands, row->befehl, nullptr, &fehler)) << fehler.toStdString();
        EXPECT_EQ(geoeffnet, t(form));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Menue, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
