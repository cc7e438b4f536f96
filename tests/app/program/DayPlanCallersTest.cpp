// The day-plan entry forms as the program registers them, reached the way their callers reach
// them: the navigator's day-plan node (entered, saved, opened again), the detail grid's six
// arguments for a new plan, the project day plan by name, the menu row of `montschicht` and
// the form of the time plan's registry entry.
#include "app/ProgramCommands.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/Database.h"
#include "platform/expr/Commands.h"
#include "production/dayplan/forms/MontschichtDialog.h"
#include "production/dayplan/forms/Tagplan2Form.h"
#include "production/dayplan/forms/TagplanForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/Tippen.h"
#include "navigator/services/StartForm.h"
#include "navigator/views/forms/ZeitenplanFormular.h"
#include "tests/support/OffeneFenster.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace dpf = production::dayplan::forms;
// Opens the day-plan and time-plan windows through the routes the program uses: by form name,
// through the navigator's `startform`, and through menu commands read from the shipped tables. The
// fixture lays down an order, its position and a target time, from which a new day plan gets its
// title and its planned time. Non-modal windows are found with `offen` after the call and stay
// open until `alleSchliessen` deletes them; modal ones are inspected by `modalGesehen` while the
// opening call is still waiting.
QString s(const char* t) { return QString::fromUtf8(t); }

// Deleting a window can take others with it, so the list is copied into QPointers first: those
// turn null when their widget dies and are then skipped. Only the two non-modal form types of
// these tests are deleted, other top-level widgets stay.
void alleSchliessen() {
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        if (w && (qobject_cast<dpf::TagplanForm*>(w.data()) || qobject_cast<navigator::views::ZeitenplanFormular*>(w.data())))
            delete w.data();
}

class DayPlanCallers : public ProgramTenant {
protected:
    // Each row needs the key of the one before: position to order, target time to position. The
    // values 3 (`sol_nte`), 20 (`sol_ntr`) and 1 (`sol_nmenge`) are the ones behind the planned
    // time expected below.
    void SetUp() override {
        ProgramTenant::SetUp();
        auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-7")}});
        position = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auftrag}, {s("adt_nmenge"), s("4")}, {s("adt_npos"), s("1")}});
        sollzeit = insertKeyedRow(*db, s("sollzeit"), s("sol_nid"),
                                  {{s("sol_nadtid"), position}, {s("sol_nte"), 3}, {s("sol_ntr"), 20}, {s("sol_nmenge"), 1}});
    }
    void TearDown() override {
        // The windows go first, while the database they were opened on still exists.
        alleSchliessen();
        ProgramTenant::TearDown();
    }
    // Stores the address of `registry`, so the caller's vector must outlive the context; a
    // temporary would leave it dangling. The permission callback grants everything, which keeps
    // rights out of these tests.
    navigator::StartFormContext kontext(const std::vector<nav::MenuBaumRow>& registry, const nav::MenuBaumRow& row) {
        navigator::StartFormContext ctx;
        ctx.db = db.get();
        ctx.registry = &registry;
        ctx.akt_typ = row.nstatus;
        ctx.akt_key = row.key;
        ctx.nuser = 1;
        ctx.berechtigung = [](const QString&, int) { return true; };
        return ctx;
    }
    qint64 auftrag = 0, position = 0, sollzeit = 0;
};

TEST_P(DayPlanCallers, TheDayPlanNodeOpensTagplanEnteredSavedAndReopened) {
    frame::ScriptedMessageService m;
    // The detail grid's six arguments: a new day plan of the target time.
    ASSERT_TRUE(nav::openEntryForm({s("tagplan"), {0, 0, 0, 32.0, sollzeit, position}, false, false}));
    dpf::TagplanForm* neu = offen<dpf::TagplanForm>();
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->windowTitle(), s("Auftrag A-7"));
    tippen(neu->menge, s("10"));
    ASSERT_TRUE(neu->okClick());
    // The highest key is the plan just saved, as this test saves only one.
    const qint64 id = db->scalar(s("SELECT MAX(tag_nid) FROM tagplan")).toLongLong();
    // With the quantity 10 typed above, 20 + 10 × 3 = 50.
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT tag_nsoll FROM tagplan WHERE tag_nid = ?"), {id}).toDouble(), 50);
    // Without this the search after reopening could find the first window again, and its fields
    // would prove nothing about what was loaded.
    alleSchliessen();

    // `rows` is kept in a local because `row` points into it and the context refers to it as well.
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    const nav::MenuBaumRow* row = nav::findType(registry, 41);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->formular, s("tagplan"));
    navigator::StartFormContext ctx = kontext(registry, *row);
    // Passing the saved id reopens that plan, so the fields below must come from the database.
    ASSERT_TRUE(navigator::startform(ctx, id, false).opened);
    dpf::TagplanForm* wieder = offen<dpf::TagplanForm>();
    ASSERT_NE(wieder, nullptr);
    // Read back in German notation with a decimal comma: the typed 10 has three decimals as a
    // quantity, the planned 50 two.
    EXPECT_EQ(wieder->menge->text(), s("10,000"));
    EXPECT_EQ(wieder->gesamt->text(), s("50,00"));
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

TEST_P(DayPlanCallers, TheProjectDayPlanOpensByNameForTheListsOrder) {
    frame::ScriptedMessageService m;
    // The second function runs on the open dialog, and the result tells whether the dialog was
    // seen at all; without that check, a form that never opened would pass unnoticed.
    EXPECT_TRUE(modalGesehen<dpf::Tagplan2Form>([&] { nav::openEntryForm({s("tagplan2"), {0, auftrag}, true, false}); },
                                         [](dpf::Tagplan2Form& f) { EXPECT_EQ(f.windowTitle(), s("Auftrag A-7")); }));
}

TEST_P(DayPlanCallers, TheMenuRowOpensMontschicht) {
    frame::ScriptedMessageService m;
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    // Stays empty if no menu row has this text, and the comparison after the loop then fails
    // before anything is run.
    QString befehl;
    for (const frame::MenuTableRow& r : frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv")))
        if (r.menutext == s("Montage und Schichtdienst einplanen ..."))
            befehl = r.befehl;
    ASSERT_EQ(befehl, s("DO FORM montschicht"));
    QString fehler;
    // Two separate checks: the inner one that the command was found and ran, the outer one that it
    // brought up this dialog.
    EXPECT_TRUE(modalGesehen<dpf::MontschichtDialog>([&] { EXPECT_TRUE(frame::runMenuCommand(commands, befehl, nullptr, &fehler)) << fehler.toStdString(); },
                                              [](dpf::MontschichtDialog& d) { EXPECT_TRUE(d.isModal()); }));
}

// The repair of bookings without a day plan answers under its own command's title.
TEST_P(DayPlanCallers, TheDayPlanRepairRowAnswersUnderItsOwnTitle) {
    frame::ScriptedMessageService m;
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    QString befehl, text;
    // Here the row is found by its command and the text is taken along, the reverse of the test
    // above. The comma joins both assignments under the one `if`.
    for (const frame::MenuTableRow& r : frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv")))
        if (r.befehl.trimmed() == s("DO rep_tagplan"))
            befehl = r.befehl, text = r.menutext;
    ASSERT_FALSE(befehl.isEmpty());
    QString fehler;
    ASSERT_TRUE(frame::runMenuCommand(commands, befehl, nullptr, &fehler)) << fehler.toStdString();
    // Guards the `back()` calls below, which need at least one shown message.
    ASSERT_FALSE(m.shown().empty());
    EXPECT_EQ(m.shown().back().text, s("Keine Zeitbuchung verweist auf einen fehlenden Tagesplan."));
    // The title is compared with the text read from the menu table, and the next line pins that
    // text, so a changed menu row is told apart from a wrong title.
    EXPECT_EQ(m.shown().back().title, text);
    EXPECT_EQ(text, s("Tagespläne für Zeitbuchungen ohne Tagesplan anlegen"));
}

TEST_P(DayPlanCallers, TheTimePlanEntryOpensItsWindow) {
    frame::ScriptedMessageService m;
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    // Points into `registry`, which has to stay alive as long as it is used. The loop has no
    // break, so with several entries for this form the last one counts.
    const nav::MenuBaumRow* row = nullptr;
    for (const nav::MenuBaumRow& r : registry)
        if (r.formular == s("zeitenplan"))
            row = &r;
    ASSERT_NE(row, nullptr);
    // The form opener passes an entry id and a folder, which the window does not take.
    ASSERT_TRUE(nav::openEntryForm({row->formular, {5, 0}, false, false}));
    navigator::views::ZeitenplanFormular* f = offen<navigator::views::ZeitenplanFormular>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Zeitenplan"));
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
}

INSTANTIATE_TEST_SUITE_P(Engines, DayPlanCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
