// The absence forms offscreen: the range booking's refusal without an absence centre, its
// booking of marked days, the rebuild's person choice, and the menu items that open them.
// With MIVO_ZEIT_SHOTS naming a folder (under Xvfb) pictures of both forms are taken.
#include "tests/time/absences/AbwesenheitTenant.h"

#include "app/AbsenceForms.h"
#include "app/ProgramCommands.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "frame/nav/EntryForms.h"
#include "platform/expr/Commands.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "tests/support/Nachschlagetypen.h"
#include "time/absences/forms/Fehlzeiten2Form.h"
#include "time/absences/forms/FehlzeitenForm.h"
#include "time/absences/forms/ZeitkorrekturForm.h"
#include "time/Modellabfrage.h"
#include "time/Urlaubstage.h"
#include "ui/base/BaseComboText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

using namespace mivo;
using mivo::test::t;
namespace F = mivo::time::absences::forms;

namespace {

// A Monday, so the model's row for Monday to Friday applies to it and the two days after.
const QDate kMo(2026, 3, 2);

// Opens the real forms on the scratch database and works them through their fields and okClick.
// The checks then read the stored rows, so they cover the path from input to commit.
class AbwesenheitFormen : public test::AbwesenheitTenant {
protected:
    void SetUp() override {
        AbwesenheitTenant::SetUp();
        test::createSchemaTables(*db, {"uiconfig"});
        app::registerAbsenceForms();
        urlaub = kostenstelle("Urlaub", 2);
        kostenstelle("Lager", 1);  // no absence
        modellId = modell("Tag", {{8, "07:00", "16:00", 8, "12:00-12:30"}});
        werker = person("Huber", modellId);
    }
    // The database pointer is borrowed from the fixture; forms must be gone before TearDown.
    ui::FormSetup setup(const char* name) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = t(name);
        return s;
    }
    // Counts live bookings of any kind, stamps included.
    int buchungen() { return zahl(t("SELECT COUNT(*) FROM istzeit WHERE ist_nperid = ?") + live(), {werker}); }
    const test::Nachschlagetypen typen;
    qint64 urlaub = 0, modellId = 0, werker = 0;
};

TEST_P(AbwesenheitFormen, RangeBookingWantsAnAbsenceCentreAndBooksTheMarkedDays) {
    F::Fehlzeiten2Aufruf a;
    a.person = werker;
    a.mitTagen = true;
    // Monday and Wednesday with a gap between them, to tell a list of marked days from a range.
    // With such a list the form hides its from date.
    a.tage = {kMo, kMo.addDays(2)};
    F::Fehlzeiten2Form f(setup("fehlzeiten2"), a);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.windowTitle(), t("Fehlzeiten für Huber"));
    EXPECT_TRUE(f.vonDatum->isHidden());
    // "Lager" has kind 1 and must not be offered.
    EXPECT_EQ(f.fehlzeit->count(), 2);  // the empty row and "Urlaub"
    f.show();
    frame::ScriptedMessageService box;
    // The empty row is still chosen, so OK refuses: one message, the form stays open and nothing
    // is written.
    EXPECT_FALSE(f.okClick());
    EXPECT_EQ(box.shownTexts(), QStringList{t("Bitte wählen Sie eine Kostenstelle aus")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(buchungen(), 0);
    f.fehlzeit->setCurrentIndex(f.fehlzeit->findData(urlaub));
    EXPECT_TRUE(f.okClick());
    EXPECT_EQ(buchungen(), 2);
    EXPECT_NE(tagAm(werker, kMo.addDays(2)), 0);
    // Tuesday was not marked, so it gets no day row although it lies between the two.
    EXPECT_EQ(tagAm(werker, kMo.addDays(1)), 0);
    // The form raises this flag in the shared context to tell that an entry was added.
    EXPECT_TRUE(frame::appContext().refresh.lneuereintrag);
}

TEST_P(AbwesenheitFormen, RebuildNeedsAPersonAndPresetsThePreviousMonth) {
    buchung(0, werker, 7, {}, um(kMo, 7), 0);
    buchung(0, werker, 8, {}, um(kMo, 16), 0);
    int jahr = 0;
    const int woche = kMo.weekNumber(&jahr);
    // Gives the week a shift, so the rebuild started by OK has no reason to ask for one.
    schicht(werker, modellId, woche, jahr);
    F::ZeitkorrekturForm f(setup("zeitkorrektur"));
    ASSERT_TRUE(f.geoeffnet());
    // The preset period is the whole previous month: from the first of this month back one month,
    // up to the day before it. It follows the clock, so the expected dates are computed here too.
    const QDate erster(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    EXPECT_EQ(f.von->date(), erster.addMonths(-1));
    EXPECT_EQ(f.bis->date(), erster.addDays(-1));
    f.von->setDate(kMo);
    f.bis->setDate(kMo);
    const qint64 gruppe = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Schlosserei")}});
    frame::UserauswahlAnswer antwort;
    antwort.labort = false;
    antwort.nuserg = int(gruppe);
    // Takes the place of the person dialog. It captures antwort by reference, so changing the
    // variable is enough to alter what the next waehlen() returns.
    f.personenwahl = [&](const frame::UserauswahlRequest&) { return antwort; };
    f.waehlen();
    EXPECT_EQ(f.mitarbeiter->text(), t("Schlosserei"));
    f.show();
    // A group can be chosen and its name is shown, but the rebuild needs a single person, so OK
    // refuses and no day is made.
    EXPECT_FALSE(f.okClick());
    EXPECT_EQ(tagAm(werker, kMo), 0);
    // The group must be cleared as well as the person set, so that the answer names one person.
    antwort.nuserg = 0;
    antwort.nuser = int(werker);
    f.waehlen();
    EXPECT_EQ(f.mitarbeiter->text(), t("Huber"));
    EXPECT_TRUE(f.okClick());
    // 07:00 to 16:00 less the window 12:00-12:30.
    EXPECT_DOUBLE_EQ(tagfeld(tagAm(werker, kMo), "azi_nstd").toDouble(), 8.5);
}

TEST_P(AbwesenheitFormen, SingleDayTakesTheModelAndRefusesATakenDate) {
    {
        frame::ScriptedMessageService box;
        // 4711 is the key of a day that does not exist. The form reports it while being built, and
        // geoeffnet() is how the caller learns that it must not be shown. A key of 0, as used
        // further down, starts a new day.
        F::FehlzeitenForm fehlt(setup("fehlzeiten"), 4711, werker, 0, kMo);
        EXPECT_FALSE(fehlt.geoeffnet());
        EXPECT_EQ(box.shownTexts(), QStringList{t("Arbeitszeit-Ist nicht gefunden")});
    }
    const qint64 belegt = arbeitstag(werker, kMo.addDays(1), "08:00", "12:00");
    const qint64 krank = kostenstelle("Krankheit", 5);
    F::FehlzeitenForm f(setup("fehlzeiten"), 0, werker, 0, kMo);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.von->text(), t("07:00"));
    // The preset break is the 9 hours of the span less the 8 model hours, not the half-hour window
    // of the model. The absent hours start at zero and are left to the user.
    EXPECT_EQ(f.pausen->text(), t("1,00"));
    EXPECT_EQ(f.tagesstunden->text(), t("8,00"));
    EXPECT_EQ(f.stunden->text(), t("0,00"));
    {
        frame::ScriptedMessageService box;
        // Tuesday already has the day inserted above. The date is refused with one message, and
        // the later OK still books on Monday.
        EXPECT_FALSE(f.datumSetzen(kMo.addDays(1)));
        EXPECT_EQ(box.shownTexts(), QStringList{t("Tag ist bereits vorhanden")});
    }
    f.show();
    // Three letters are enough: the lookup completes them to the one matching centre and takes its
    // key as value.
    test::tippen(f.fehlzeit->textBox(), t("Kra"));
    EXPECT_EQ(f.fehlzeit->value(), krank);
    EXPECT_EQ(f.fehlzeit->displayValue(), t("Krankheit"));
    // German numbers are typed as they are shown.
    test::tippen(f.pausen, t("0,5"));
    EXPECT_EQ(f.tagesstunden->text(), t("8,50"));
    // The absent hours are a figure of their own. They go to the booking as 7.5 while the day row
    // keeps 8.5.
    test::tippen(f.stunden, t("7,5"));
    EXPECT_TRUE(f.okClick());
    const qint64 tag = tagAm(werker, kMo);
    ASSERT_NE(tag, 0);
    EXPECT_NE(tag, belegt);
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_nstd").toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(tagfeld(tag, "azi_npause").toDouble(), 0.5);
    const qint64 b = scalar(t("SELECT ist_nid FROM istzeit WHERE ist_naziid = ?"), {tag}).toLongLong();
    EXPECT_EQ(feld(b, "ist_nart"), 10);  // a doctor's visit books as sickness
    EXPECT_EQ(feld(b, "ist_nkosid2"), krank);
    EXPECT_DOUBLE_EQ(feld(b, "ist_nte"), 7.5);
    // A booking from this form is stamped with midnight of the day; the range booking writes the
    // end time here instead.
    EXPECT_EQ(zeitfeld(b, "ist_ddatum"), um(kMo, 0));
}

// The two lookups of the single day: "Fehlzeit:" offers the absence kinds only and names the
// booking's absence kind, "Kostenstelle" every cost centre, by number or name, and names the
// cost centre the time is booked on (a new booking starts on the person's own). The kind
// follows the absence kind, else the cost centre; the vacation count sees a vacation.
TEST_P(AbwesenheitFormen, SingleDayCostCentreTypedIntoEitherLookup) {
    // SetUp creates this centre without keeping its key, so it is looked up by name.
    const qint64 lager = scalar(t("SELECT kos_nid FROM kostst WHERE kos_cbez = 'Lager'")).toLongLong();
    const qint64 schule = insert("kostst", "kos_nid", {{t("kos_nr"), t("60")}, {t("kos_cbez"), t("Berufsschule")}, {t("kos_ntyp"), 6}});
    const qint64 eigene = insert("kostst", "kos_nid", {{t("kos_nr"), t("10")}, {t("kos_cbez"), t("Werkstatt")}, {t("kos_ntyp"), 0}});
    // The person's own centre is what a new booking starts on; without it the form could not show
    // "Werkstatt" before anything is typed.
    db->exec(t("UPDATE person SET per_nkosid = ? WHERE per_nid = ?"), {eigene, werker});
    // One row per typed text: fehlzeit picks the lookup to type into, and the rest is the expected
    // cost centre, absence centre, booking kind, rejection message and number of vacation days.
    const struct {
        bool fehlzeit;
        const char* getippt;
        qint64 kostenstelle;
        qint64 abwesenheit;
        int art;
        bool ungueltig;
        double urlaubstage;
    } faelle[] = {{true, "60", eigene, schule, 11, false, 0},   {true, "urlaub", eigene, urlaub, 9, false, 1},
                  {true, "Lag", eigene, 0, 0, true, 0},        {false, "Lag", lager, 0, 0, false, 0},
                  {false, "Beruf", schule, 0, 11, false, 0}};
    int tag = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        // Each case takes the Monday of another week, since the form refuses a date that already
        // has a day.
        const QDate d = kMo.addDays(7 * tag++);
        frame::ScriptedMessageService box;
        {
            F::FehlzeitenForm f(setup("fehlzeiten"), 0, werker, 0, d);
            ASSERT_TRUE(f.geoeffnet());
            f.show();
            EXPECT_EQ(f.kostenstelle->displayValue(), t("Werkstatt"));
            ui::BaseComboText* getippt = fall.fehlzeit ? f.fehlzeit : f.kostenstelle;
            ASSERT_TRUE(getippt->isEnabled());
            test::tippen(getippt->textBox(), t(fall.getippt));
            EXPECT_EQ(f.kostenstelle->value(), fall.kostenstelle);
            EXPECT_EQ(f.fehlzeit->value(), fall.abwesenheit);
            EXPECT_EQ(box.shownTexts().contains(t("ungültige Eingabe")), fall.ungueltig) << box.shownTexts().join(t(" | ")).toStdString();
            // A rejected text does not block OK: the field falls back to 0 and the booking is
            // stored without an absence kind.
            ASSERT_TRUE(f.okClick());
        }
        const qint64 b = scalar(t("SELECT ist_nid FROM istzeit WHERE ist_naziid = ?"), {tagAm(werker, d)}).toLongLong();
        ASSERT_NE(b, 0);
        EXPECT_EQ(feld(b, "ist_nkosid"), fall.kostenstelle);
        EXPECT_EQ(feld(b, "ist_nkosid2"), fall.abwesenheit);
        EXPECT_EQ(feld(b, "ist_nart"), fall.art);
        // Made anew in each round, after the form has committed, so it starts from the stored
        // state.
        time::Modellabfrage abfrage(*db);
        EXPECT_DOUBLE_EQ(time::summeTage(time::urlaubstage(*db, abfrage, werker, d, d)), fall.urlaubstage);
    }
}

TEST_P(AbwesenheitFormen, MenuItemsOpenTheForms) {
    // The menu commands carry no person; the forms opened by them take the current one from the
    // navigation state, as the window title below shows.
    frame::appContext().nav.akt_nuser = int(werker);
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, {});
    // Reads the program's own menu table, so the test fails when an item is dropped from it or its
    // command text changes.
    const std::vector<frame::MenuTableRow> rows = frame::readMenuTable(t(MIVO_SOURCE_ROOT "/menu/tb_menu.csv"));
    for (const char* form : {"fehlzeiten", "fehlzeiten2", "zeitkorrektur"}) {
        const QString befehl = t("DO FORM ") + t(form);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const frame::MenuTableRow& r) { return r.befehl == befehl; });
        // Must stop here when the item is missing, because row is dereferenced from now on.
        ASSERT_NE(row, rows.end()) << form;
        EXPECT_EQ(row->name1, t("personal"));
        QString geoeffnet;
        frame::ScriptedMessageService box;
        // Cancelling a new single day asks before it is dropped, so the answer has to be queued
        // before the form opens.
        if (t(form) == t("fehlzeiten"))
            box.answerMessage(frame::ResultYes);  // drop the new day
        // Queued before the command runs, so it fires as soon as events are handled, even if the
        // form runs a loop of its own and the command has not returned. It looks for the visible
        // form by its object name, notes it and cancels it.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<ui::StandardForm2*>(w); s && s->isVisible() && s->objectName() == t(form)) {
                    geoeffnet = s->objectName();
                    if (auto* z = qobject_cast<F::Fehlzeiten2Form*>(s)) {
                        EXPECT_EQ(z->windowTitle(), t("Fehlzeiten für Huber"));
                    }
                    s->cancelClick();
                }
        });
        QString fehler;
        EXPECT_TRUE(frame::runMenuCommand(commands, row->befehl, nullptr, &fehler)) << fehler.toStdString();
        // Gives the timer its turn if the command returned without handling events. It must happen
        // within this round, because the callback refers to variables of the round.
        QApplication::processEvents();
        // Stays empty when no visible form of that name was found, so this is the check that the
        // menu item really opened it.
        EXPECT_EQ(geoeffnet, t(form));
    }
}

TEST_P(AbwesenheitFormen, Bildschirmfotos) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // Pictures are taken on one engine, since each engine's run would write the same file names.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    // Further absence centres, so that the lookup has more than one entry to offer.
    kostenstelle("Krankheit", 4);
    kostenstelle("Berufsschule", 6);
    {
        F::Fehlzeiten2Aufruf a;
        a.person = werker;
        // With a single date and no list of days the form appears in its range layout, unlike in
        // the booking test above.
        a.datum = kMo;
        F::Fehlzeiten2Form f(setup("fehlzeiten2"), a);
        f.fehlzeit->setCurrentIndex(f.fehlzeit->findData(urlaub));
        f.hinweis->setText(t("Sommerurlaub"));
        f.move(0, 0);
        f.show();
        test::bildschirmfoto(QDir(ordner).filePath(t("fehlzeiten2.png")));
    }
    {
        F::FehlzeitenForm f(setup("fehlzeiten"), 0, werker, 0, kMo);
        f.move(0, 0);
        f.show();
        test::tippen(f.fehlzeit->textBox(), t("Url"));
        test::bildschirmfoto(QDir(ordner).filePath(t("fehlzeiten.png")));
    }
    // This form gets no person through its constructor, so the current one is set in the
    // navigation state before it is built.
    frame::appContext().nav.akt_nuser = int(werker);
    F::ZeitkorrekturForm f(setup("zeitkorrektur"));
    f.move(0, 0);
    f.show();
    test::bildschirmfoto(QDir(ordner).filePath(t("zeitkorrektur.png")));
}

INSTANTIATE_TEST_SUITE_P(Engines, AbwesenheitFormen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
