// The follow-up, vehicle and tour forms as the program registers them, reached the way their
// callers reach them: the navigator registry's rows of types 200 to 202, the menu rows of the
// tour prints, the print dialog's follow-up hook and the document's follow-up list.
#include "app/ProgramCommands.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/Subsystems.h"
#include "office/forms/FahrberichtForm.h"
#include "office/forms/FahrdruckForm.h"
#include "office/forms/FahrzeugForm.h"
#include "office/forms/WiedervorlageForm.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Database.h"
#include "platform/expr/Commands.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/OffeneFenster.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

void alleSchliessen() {
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        if (w && (qobject_cast<office::FahrzeugForm*>(w.data()) || qobject_cast<office::FahrberichtForm*>(w.data()) ||
                  qobject_cast<office::FahrberichtStatusForm*>(w.data()) || qobject_cast<office::FahrdruckForm*>(w.data())))
            delete w.data();
}

class FollowupCallers : public ProgramTenant {
protected:
    void TearDown() override {
        alleSchliessen();
        ProgramTenant::TearDown();
    }
};

TEST_P(FollowupCallers, RegistryRowsOpenTheVehicleStatusAndTourForms) {
    frame::ScriptedMessageService m;
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    auto formular = [&](int typ) {
        const nav::MenuBaumRow* row = nav::findType(registry, typ);
        return row ? row->formular : QString();
    };
    ASSERT_EQ(formular(200), s("fahrzeug"));
    ASSERT_EQ(formular(201), s("ftexte"));
    ASSERT_EQ(formular(202), s("fahrbericht"));
    ASSERT_TRUE(nav::openEntryForm({formular(200), {0, 0}, false, false}));
    ASSERT_NE(offen<office::FahrzeugForm>(), nullptr);
    ASSERT_TRUE(nav::openEntryForm({formular(201), {0, 0}, false, false}));
    ASSERT_NE(offen<office::FahrberichtStatusForm>(), nullptr);
    ASSERT_TRUE(nav::openEntryForm({formular(202), {0, 0}, false, false}));
    office::FahrberichtForm* tour = offen<office::FahrberichtForm>();
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->titleLabel()->text(), s("Neue Tour"));
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

TEST_P(FollowupCallers, TheMenuRowsOpenTheTourPrintsInTheirModes) {
    frame::ScriptedMessageService m;
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    const std::pair<const char*, const char*> zeilen[] = {{"Druck Fahrberichte ...", "Druck Fahrberichte"},
                                                          {"Druck Aufgabenübersicht ...", "Druck Aufgabenübersicht"},
                                                          {"Druck Wiedervorlagen ...", "Druck Wiedervorlagen"}};
    const auto tabelle = frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    for (const auto& [text, titel] : zeilen) {
        QString befehl;
        for (const frame::MenuTableRow& r : tabelle)
            if (r.menutext == s(text))
                befehl = r.befehl;
        ASSERT_FALSE(befehl.isEmpty()) << text;
        QString fehler;
        EXPECT_TRUE(frame::runMenuCommand(commands, befehl, nullptr, &fehler)) << fehler.toStdString();
        office::FahrdruckForm* f = offen<office::FahrdruckForm>();
        ASSERT_NE(f, nullptr) << text;
        EXPECT_EQ(f->titel->text(), s(titel));
        alleSchliessen();
    }
}

TEST_P(FollowupCallers, ThePrintsFollowUpAsksTheDialogAndTheEmptyListOpensNothing) {
    frame::ScriptedMessageService m;
    ASSERT_TRUE(sales::print::nachdruckdienste().wiedervorlage);
    masters::Wiedervorlage vorschlag{false, QDateTime::currentDateTime(), s("Rechnung"), QString(), 1};
    std::optional<masters::Wiedervorlage> antwort = vorschlag;
    EXPECT_TRUE(modalGesehen<office::WiedervorlageForm>([&] { antwort = sales::print::nachdruckdienste().wiedervorlage(vorschlag); },
                                                 [](office::WiedervorlageForm& f) {
                                                     EXPECT_EQ(f.windowTitle(), s("Wiedervorlagetermin"));
                                                     EXPECT_EQ(f.betreff->text(), s("Rechnung"));
                                                     f.abbrechenClick();
                                                 }));
    EXPECT_FALSE(antwort.has_value()) << "Abbrechen: nothing for the print to write";

    QVariantMap answer;
    ASSERT_TRUE(nav::runSubsystem(s("uwvl"), {{s("id"), 4711}, {s("typ"), 1}}, answer));
    EXPECT_EQ(answer.value(s("naufgab")).toLongLong(), 0) << "no entry: no list, a new one";
}

INSTANTIATE_TEST_SUITE_P(Engines, FollowupCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
