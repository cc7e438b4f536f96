// The time evaluations' selection forms: reached from the menu bar, their first choice and
// period, the picker's answers, refused input that leaves everything as it was, and OK that
// runs the evaluation and opens its workbook.
#include "tests/time/forms/ZeitFormTenant.h"

#include "app/ProgramCommands.h"
#include "app/TimeListForms.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "platform/expr/Commands.h"
#include "tests/output/RecordingServices.h"
#include "tests/support/Bildschirmfoto.h"
#include "time/Zeittext.h"
#include "time/forms/AuswDruckForm.h"
#include "ui/base/BaseButton.h"
#include "time/lists/Stempelzeiten.h"
#include "time/lists/Urlaubsplanung.h"

#include <QCheckBox>
#include <QDir>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

using namespace mivo;
using mivo::time::forms::AuswDruckForm;
using mivo::time::lists::Auswertung;

namespace mivo::test {
namespace {

// Fixture for the selection forms. The tests build a form from its name and its evaluation,
// replace the picker with a fixed answer, and then look at the choice, the message texts or the
// recorded output.
class AuswDruck : public ZeitFormTenant {
protected:
    void SetUp() override {
        ZeitFormTenant::SetUp();
        createSchemaTables(*db, {"istzeit2", "auftragdetail", "auftrag", "adresse", "artikel", "arbeitsschritte", "stueckliste"});
        app::registerTimeListForms();
        // Login name and person name differ on purpose: a box showing "meyer" was filled from the
        // login, one showing "Meyer" from the person's row.
        context->context().user.cuserlogin = t("meyer");
        context->context().paths.cdefpath = t(MIVO_SOURCE_ROOT);
    }
    // The picker answers `antwort` and records what it was asked.
    void picker(AuswDruckForm& f, std::optional<frame::UserauswahlAnswer> antwort) {
        // The answer is copied into the function, so it can be asked more than once. The request
        // goes into gefragt, where a test can check the restriction the form passed on.
        f.personenwahl = [this, antwort](const frame::UserauswahlRequest& r) {
            gefragt = r;
            return antwort;
        };
    }
    // An answer that was not broken off: labort is false, and either the person or the group is
    // set while the other stays 0.
    static frame::UserauswahlAnswer gewaehlt(int person, int gruppe = 0) {
        frame::UserauswahlAnswer a;
        a.nuser = person;
        a.nuserg = gruppe;
        a.labort = false;
        return a;
    }
    frame::UserauswahlRequest gefragt;
};

TEST_P(AuswDruck, MenuItemsOpenTheFourForms) {
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    const std::vector<frame::MenuTableRow> rows = frame::readMenuTable(t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    for (const char* form : {"ausw_druck4", "ausw_druck9", "ausw_druck3", "ausw_druck"}) {
        const QString befehl = t("DO FORM ") + t(form);
        // Looks the command up in the shipped menu table, so a renamed or dropped entry fails here
        // and not only at the user's.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const frame::MenuTableRow& r) { return r.befehl == befehl; });
        ASSERT_NE(row, rows.end()) << form;
        EXPECT_EQ(row->name1, t("personal")) << form;
        QString fehler;
        EXPECT_TRUE(frame::runMenuCommand(commands, row->befehl, nullptr, &fehler)) << fehler.toStdString();
        QString geoeffnet;
        // The command returns no form, so the visible one is searched for. If none opened,
        // geoeffnet stays empty and the comparison below fails.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<AuswDruckForm*>(w); f && f->isVisible()) {
                geoeffnet = f->objectName();
                f->cancelClick();
            }
        // Lets pending events of the closed form run before the next one opens, so that it cannot
        // be taken for the next.
        QApplication::processEvents();
        EXPECT_EQ(geoeffnet, t(form));
    }
}

TEST_P(AuswDruck, ThePickerAnswersByForm) {
    context->context().user.nuserlogin = kUser;
    // The stamp times of a user whose rights do not reach everybody are his own, opened and
    // after a cancelled picker alike.
    AuswDruckForm neun(setup("ausw_druck9"), Auswertung::Stempelzeiten);
    EXPECT_EQ(neun.user->text(), t("meyer"));
    EXPECT_EQ(neun.wahl.nuser, kUser);
    // The stamp times start with yesterday as both ends of the period, a single finished day.
    EXPECT_EQ(neun.von->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(neun.bis->date(), QDate::currentDate().addDays(-1));
    EXPECT_TRUE(neun.details->isChecked());
    EXPECT_TRUE(neun.ohneFehlzeiten->isChecked());
    picker(neun, std::nullopt);
    // Goes through the button once, to prove that it is connected; the later cases call
    // pickerClick() directly.
    neun.suchen->click();
    // The restriction must reach the picker too, otherwise the user could choose somebody else
    // there.
    EXPECT_EQ(gefragt.restrictToUser, kUser);
    EXPECT_EQ(neun.wahl.nuser, kUser) << "cancelled: himself";
    EXPECT_EQ(neun.user->text(), t("meyer"));
    // The personnel department sees everybody.
    context->context().user.lpersonalabteilung = true;
    // A new form is needed, since the first choice is made while the form is built and the flag
    // has to be set by then.
    AuswDruckForm personal(setup("ausw_druck9"), Auswertung::Stempelzeiten);
    EXPECT_EQ(personal.user->text(), t("Jeder"));
    EXPECT_EQ(personal.wahl.nuser, 0);
    picker(personal, std::nullopt);
    personal.suchen->click();
    EXPECT_EQ(personal.wahl.nuser, 0) << "cancelled: everybody";
    EXPECT_EQ(personal.user->text(), t("Jeder"));
    // Taken back so that the forms below are again opened by an ordinary user.
    context->context().user.lpersonalabteilung = false;

    AuswDruckForm vier(setup("ausw_druck4"), Auswertung::Uebersicht);
    picker(vier, std::nullopt);
    vier.pickerClick();
    EXPECT_EQ(vier.wahl.nuser, kUser) << "anyone but user 1 is evaluated alone";
    EXPECT_EQ(vier.user->text(), t("meyer"));

    AuswDruckForm drei(setup("ausw_druck3"), Auswertung::Urlaubsplanung);
    EXPECT_EQ(drei.jahr->value(), QDate::currentDate().year());
    // A person picked by id is shown with the name from his row, hence the capital letter, unlike
    // the login name above.
    picker(drei, gewaehlt(kUser));
    drei.pickerClick();
    EXPECT_EQ(drei.user->text(), t("Meyer"));
    const qint64 gruppe = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Montage")}, {t("kat_ntyp"), 8}});
    // This evaluation takes no groups. The answer is refused with a text, the chosen person
    // becomes 0, and the text in the box is not touched.
    picker(drei, gewaehlt(0, int(gruppe)));
    drei.pickerClick();
    EXPECT_TRUE(messages.shownTexts().contains(t(time::lists::kKeineGruppen)));
    EXPECT_EQ(drei.wahl.nuser, 0);
    EXPECT_EQ(drei.user->text(), t("Meyer")) << "the box keeps the previous choice";
}

TEST_P(AuswDruck, ABeginAfterTheEndIsRefusedBeforeTheSplitTouchesAnything) {
    RecordingOutputs outputs;
    const qint64 p = person("Vogel", 0);
    const QDate d(2024, 4, 8);
    const qint64 tag = arbeitstag(p, d, "07:00", "16:00");
    // Books two hours each time, whatever the arguments are, which fits the two calls below: 8 to
    // 10 and 9 to 11.
    const auto buchung = [&](int von, int bis) {
        return insert("istzeit", "ist_nid",
                      {{t("ist_naziid"), tag}, {t("ist_nperid"), p}, {t("ist_nart"), 2}, {t("ist_tbeginn"), time::stempel(QDateTime(d, QTime(von, 0)))},
                       {t("ist_ddatum"), time::stempel(QDateTime(d, QTime(bis, 0)))}, {t("ist_nte"), 2.0}, {t("ist_nteiler2"), 1.0}});
    };
    const qint64 b1 = buchung(8, 10);
    // Overlaps the first booking from 9 to 10. That shared hour is what the split divides.
    buchung(9, 11);
    context->context().user.nuserlogin = 1;  // may see everybody's stamp times
    AuswDruckForm f(setup("ausw_druck9"), Auswertung::Stempelzeiten);
    // Begin 9 April, end 8 April: the period is reversed by a single day, the smallest case that
    // must be refused.
    f.von->setDate(d.addDays(1));
    f.bis->setDate(d);
    EXPECT_FALSE(f.okClick());
    EXPECT_TRUE(messages.shownTexts().contains(t("Das Ende des Zeitraums liegt vor seinem Beginn.")));
    EXPECT_FALSE(f.lformunload) << "the form stays open";
    // The refusal must come before the split, because the split writes to the stored bookings and
    // would have changed them for an evaluation that does not run.
    EXPECT_DOUBLE_EQ(scalar(t("SELECT ist_nte FROM istzeit WHERE ist_nid = ?"), {b1}).toDouble(), 2) << "nothing split";
    EXPECT_TRUE(outputs.previews.empty());

    // Only the begin is corrected. Both ends are now 8 April, so a period of one day is accepted.
    f.von->setDate(d);
    EXPECT_TRUE(f.okClick());
    // From 8 to 9 the booking runs alone and counts 1 hour, and the hour shared with the second
    // booking counts half: 1 + 0.5 = 1.5.
    EXPECT_DOUBLE_EQ(scalar(t("SELECT ist_nte FROM istzeit WHERE ist_nid = ?"), {b1}).toDouble(), 1.5);
    EXPECT_EQ(outputs.previews.size(), 1u) << "the detail layout as a preview";
}

TEST_P(AuswDruck, OkWritesTheWorkbookAndOpensIt) {
    // Records what would be opened or previewed, so no other program starts during the test. It
    // has to exist before OK is pressed.
    RecordingOutputs outputs;
    AuswDruckForm drei(setup("ausw_druck3"), Auswertung::Urlaubsplanung);
    // Clears the choice made when the form was built, so that OK runs without an employee.
    drei.wahl = {};
    EXPECT_TRUE(drei.okClick());
    EXPECT_TRUE(messages.shownTexts().contains(t(time::lists::kKeinUser))) << "no employee: said, the sheet opens all the same";
    ASSERT_EQ(outputs.opened.size(), 1);
    EXPECT_EQ(outputs.opened.front(), drei.datei());
    EXPECT_TRUE(QFile::exists(drei.datei()));
    // The workbook is really written to disk, only its opening is recorded, so the test removes it
    // again.
    QFile::remove(drei.datei());

    AuswDruckForm k(setup("ausw_druck"), Auswertung::Kostenstellen);
    EXPECT_TRUE(k.okClick());
    // The recorder goes on counting: one workbook from the holiday plan and one from the cost
    // centres.
    ASSERT_EQ(outputs.opened.size(), 2);
    EXPECT_TRUE(QFile::exists(k.datei()));
    QFile::remove(k.datei());
}

// Pictures of the stamp-time and cost-centre forms when MIVO_ZEIT_SHOTS names a folder (Xvfb).
TEST_P(AuswDruck, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // Runs on one engine only, since the file names carry no engine and would be overwritten.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    insert("kostst", "kos_nid", {{t("kos_nr"), t("100")}, {t("kos_cbez"), t("Zuschnitt")}});
    // Pairs each form's name with its evaluation; the name also becomes the name of the picture
    // file.
    for (const auto& [name, art] : {std::pair{"ausw_druck9", Auswertung::Stempelzeiten}, {"ausw_druck", Auswertung::Kostenstellen}}) {
        AuswDruckForm f(setup(name), art);
        f.move(0, 0);
        f.show();
        bildschirmfoto(QDir(ordner).filePath(t(name) + t(".png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AuswDruck, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
