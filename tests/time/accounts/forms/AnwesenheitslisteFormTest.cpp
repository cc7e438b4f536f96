/*
 * Runs the attendance-list dialog against a tenant database, once for each engine in
 * test::engines(), and checks what it takes from and leaves in shared state. The dialog reads the
 * month, the marked persons and the main window's person from frame::appContext().nav, and its
 * period and ticks from the global settings, so each test fills these before it constructs a form.
 * okClick then writes a workbook, whose path arrives in outputs.opened, and reports the number of
 * persons. Message answers are queued in messages before the click that needs them.
 */
#include "app/ProgramCommands.h"
#include "app/TimeAccountForms.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "platform/expr/Commands.h"
#include "frame/core/GlobalSettings.h"
#include "frame/nav/EntryForms.h"
#include "tests/output/RecordingServices.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/time/ZeitTenant.h"
#include "time/accounts/forms/AnwesenheitslisteForm.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <algorithm>

namespace mivo::test {
namespace {

using time::accounts::forms::AnwesenheitslisteForm;

class Anwesenheitsform : public ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        createSchemaTables(*db, {"adresse", "uiconfig"});
        app::registerTimeAccountForms();
        woche = modell("Normal", {{8, "07:00", "15:00", 8}});
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        // The form borrows the connection; the fixture keeps ownership, so a form must not outlive
        // the test body.
        s.database = db.get();
        s.formName = t("ausw_druck2");
        return s;
    }
    qint64 woche = 0;
    // GoogleTest builds a new fixture for each test, so opened starts empty and the counts below
    // hold only this test's workbooks.
    RecordingOutputs outputs;
};

TEST_P(Anwesenheitsform, MonthPickerPeriodAndRememberedTicks) {
    // The six digits after the underscore give the month, and the trailing characters do not
    // disturb it: the picker shows 1 March 2015. With letzttag 20 the period ends on the 20th of
    // that month and starts on the day after the 20th of the month before, so 21 February to 20
    // March.
    frame::appContext().nav.akt_ckey = t("_201503xx");
    frame::saveglobsetting(t("letzttag"), t("20"));
    frame::saveglobsetting(t("letztmonat"), t("2"));
    AnwesenheitslisteForm f(setup());
    EXPECT_EQ(f.olecontrol2->date(), QDate(2015, 3, 1));
    EXPECT_EQ(f.basetextbox1->date(), QDate(2015, 2, 21));
    EXPECT_EQ(f.basetextbox2->date(), QDate(2015, 3, 20));
    f.olecontrol2->setDate(QDate(2015, 5, 1));
    EXPECT_EQ(f.basetextbox1->date(), QDate(2015, 4, 21));
    EXPECT_TRUE(f.basecheckbox3->isChecked());
    EXPECT_TRUE(f.basecheckbox4->isChecked());
    EXPECT_FALSE(f.basecheckbox8->isChecked());
    f.basecheckbox8->setChecked(true);
    f.basecheckbox5->setChecked(true);
    // The first form is still alive here, so the ticks must have been stored by the time they were
    // changed, not when the form closes or is destroyed.
    AnwesenheitslisteForm wieder(setup());
    EXPECT_TRUE(wieder.basecheckbox8->isChecked());
    EXPECT_TRUE(wieder.basecheckbox5->isChecked());
    EXPECT_FALSE(wieder.basecheckbox6->isChecked());
}

TEST_P(Anwesenheitsform, OkRunsTheMarkedPersonsOpensTheWorkbookAndResetsTheSelection) {
    const qint64 a = person("Adam", woche), b = person("Berta", woche);
    for (qint64 p : {a, b})
        arbeitstag(p, QDate(2015, 3, 2), "07:00", "15:00");
    frame::appContext().nav.akt_ckey = t("_201503");
    frame::appContext().nav.aid = {a, b};
    AnwesenheitslisteForm f(setup());
    messages.answerMessage(frame::ResultOk);  // the blocks not available
    const auto e = f.okClick();
    // Two or more marked ids are taken as the selection itself; afterwards the list is back to the
    // single entry 0.
    EXPECT_EQ(e.personen, 2);
    ASSERT_EQ(outputs.opened.size(), 1);
    EXPECT_TRUE(outputs.opened[0].endsWith(t(".xlsx")));
    EXPECT_TRUE(QFile::exists(outputs.opened[0]));
    EXPECT_EQ(frame::appContext().nav.aid, QVector<qint64>{0});
    QFile::remove(outputs.opened[0]);
    // One marked entry: the main window's person, not the marked one.
    frame::appContext().nav.aid = {b};
    // With b marked and a in akt_nuser the count of 1 shows that a single entry still yields one
    // person.
    frame::appContext().nav.akt_nuser = int(a);
    AnwesenheitslisteForm g(setup());
    messages.answerMessage(frame::ResultOk);
    EXPECT_EQ(g.okClick().personen, 1);
    QFile::remove(outputs.opened.back());
    // Nobody marked and no person in the main window: said, nothing written.
    frame::appContext().nav.akt_nuser = 0;
    AnwesenheitslisteForm h(setup());
    messages.answerMessage(frame::ResultOk);
    EXPECT_EQ(h.okClick().personen, 0);
    EXPECT_EQ(messages.shownTexts().last(), t("Es ist kein Mitarbeiter ausgewählt."));
    // Still the two workbooks of the earlier clicks, so the refused third click opened none.
    EXPECT_EQ(outputs.opened.size(), 2);
    EXPECT_TRUE(messages.problems().isEmpty());
}

TEST_P(Anwesenheitsform, ThePersonnelMenuRowOpensTheDialog) {
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    const std::vector<frame::MenuTableRow> rows = frame::readMenuTable(t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    const auto row = std::find_if(rows.begin(), rows.end(), [](const frame::MenuTableRow& r) { return r.befehl == t("DO FORM ausw_druck2"); });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->name1, t("personal"));
    QString fehler;
    EXPECT_TRUE(frame::runMenuCommand(commands, row->befehl, nullptr, &fehler)) << fehler.toStdString();
    QPointer<AnwesenheitslisteForm> offen;
    // The command has returned while its dialog is still showing, so the test has to find it among
    // the top-level widgets. Hidden forms are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<AnwesenheitslisteForm*>(w); f && f->isVisible())
            offen = f;
    ASSERT_TRUE(offen);
    offen->cancelClick();
}

TEST_P(Anwesenheitsform, Bildschirmfoto) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // Runs on request only, and on one engine, because every engine would write the same two file
    // names.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 p = person("Meyer", woche);
    db->exec(t("UPDATE \"person\" SET \"per_cnachname\" = 'Meyer', \"per_cvorname\" = 'Hans', \"per_cnummer\" = '0815', \"per_nminstd2\" = 40 WHERE \"per_nid\" = ?"), {p});
    // Weekdays of March 2015 only. Days divisible by three end at 15:30, the others at 16:00, so 2
    // March ends at 16:00 and 3 March at 15:30, which gives the list differing rows.
    for (QDate d(2015, 3, 2); d <= QDate(2015, 3, 31); d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            arbeitstag(p, d, "07:00", d.day() % 3 ? "16:00" : "15:30", 0.5);
    feiertag(QDate(2015, 3, 19), "Josefstag");
    frame::appContext().nav.akt_ckey = t("_201503");
    frame::appContext().nav.akt_nuser = int(p);
    AnwesenheitslisteForm f(setup());
    f.move(0, 0);
    f.show();
    bildschirmfoto(QDir(ordner).filePath(t("ausw_druck2.png")));
    f.stempelzeiten->setChecked(true);
    messages.answerMessage(frame::ResultOk);
    f.okClick();
    ASSERT_FALSE(outputs.opened.isEmpty());
    // QFile::copy does not overwrite an existing file, so the workbook of an earlier run must go
    // first.
    QFile::remove(QDir(ordner).filePath(t("ausw_druck2.xlsx")));
    QFile::copy(outputs.opened.back(), QDir(ordner).filePath(t("ausw_druck2.xlsx")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Anwesenheitsform, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
