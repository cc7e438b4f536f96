// The purchasing lists as the program registers them, on a new tenant: the menu bar's rows under
// "Einkauf" open the three list dialogs, and the shipped print definition of purchase orders
// names the reminder routine the program registers.
#include "app/ProgramCommands.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "purchase/lists/forms/OffeneBeschichtungForm.h"
#include "purchase/lists/forms/OffeneBestellungenForm.h"
#include "purchase/lists/forms/RechnungseingangForm.h"
#include "tests/app/program/ProgramTenant.h"

#include <QApplication>
#include <QMap>
#include <algorithm>
#include <functional>
#include <QTimer>

namespace mivo::test {
namespace {

// Runs three menu commands through the command registry and checks that each brings up a modal
// dialog of the expected class and title, then checks that one shipped print definition leads to a
// registered print routine. The menu and print tables are read as CSV files from the source tree,
// and the whole suite runs once for each value of engines(). The dialog check depends on a timer
// that closes the window, because the menu command does not return while a modal dialog is open.
QString s(const char* t) { return QString::fromUtf8(t); }

class PurchaseListCallers : public ProgramTenant {};

TEST_P(PurchaseListCallers, TheEinkaufMenuRowsOpenTheListDialogs) {
    frame::ScriptedMessageService messages;
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    // The command is the key, so a second row with the same command would replace the caption of
    // the first. A command missing under "einkauf" yields an empty text and fails the caption
    // comparison.
    QMap<QString, QString> zeilen;  // form -> caption of its row under "Einkauf"
    for (const frame::MenuTableRow& r : frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv")))
        if (r.name1 == s("einkauf"))
            zeilen.insert(r.befehl, r.menutext);
    struct Fall {
        const char* befehl;
        const char* zeile;
        const char* titel;
        std::function<bool(QWidget*)> art;
    } faelle[] = {
        {"DO FORM rechnungseingang", "Rechnungseingang ...", "Druck Rechnungseingang",
         [](QWidget* w) { return qobject_cast<purchase::forms::RechnungseingangForm*>(w) != nullptr; }},
        {"DO FORM offenebestellungen", "Offene Bestellungen ...", "Druck Offene Bestellungen",
         [](QWidget* w) { return qobject_cast<purchase::forms::OffeneBestellungenForm*>(w) != nullptr; }},
        {"DO FORM offenebliefer", "Offene Beschichtungslieferscheine ...", "Druck Offene Beschichtungslieferscheine",
         [](QWidget* w) { return qobject_cast<purchase::forms::OffeneBeschichtungForm*>(w) != nullptr; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        EXPECT_EQ(zeilen.value(s(f.befehl)), s(f.zeile));
        QString gesehen;
        bool modal = false;
        QTimer uhr;
        uhr.setInterval(20);
        // Works inside the dialog's own event loop, every 20 ms. Once a title is recorded, later
        // ticks skip every window, so title and modality come from the same dialog. If no matching
        // window appears, the title stays empty and the comparison after the call fails.
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && f.art(w) && gesehen.isEmpty()) {
                    gesehen = w->windowTitle();
                    modal = w->isModal();
                    w->close();
                }
        });
        uhr.start();
        QString fehler;
        EXPECT_TRUE(frame::runMenuCommand(commands, s(f.befehl), nullptr, &fehler)) << fehler.toStdString();
        uhr.stop();
        EXPECT_EQ(gesehen, s(f.titel));
        EXPECT_TRUE(modal);
    }
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

TEST_P(PurchaseListCallers, ThePurchaseOrdersReminderDefinitionNamesARegisteredRoutine) {
    const auto definitionen = output::ladeStandarddefinitionen(s(MIVO_SOURCE_DIR "/menu/ausdrucke.csv"));
    const auto it = std::find_if(definitionen.begin(), definitionen.end(), [](const auto& d) { return d.text == s("Lieferterminanmahnung"); });
    ASSERT_NE(it, definitionen.end());
    EXPECT_EQ(it->status, 12);
    // Only the start is compared, so arguments may follow the routine name; the registry is then
    // asked for the bare name.
    EXPECT_TRUE(it->befehl.startsWith(s("DO mahnungliefer")));
    EXPECT_NE(sales::print::druckbefehle().routine(s("mahnungliefer")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseListCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
