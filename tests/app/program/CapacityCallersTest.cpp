// The capacity forms as the program registers them, reached the way their callers reach them:
// a drop of marked reservations on a capacity week, the navigator's capacity overview node
// for `kapazitaet` (entered, saved and opened again), order controlling's "Details ansehen" and
// "Auslastung prüfen", and the capacity figures of its rough-planning page.
#include "app/LookupServices.h"
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "production/capacity/forms/AuslastungForm.h"
#include "production/capacity/forms/GrobplanDialog.h"
#include "production/capacity/forms/KapadetailsForm.h"
#include "production/capacity/forms/KapazitaetForm.h"
#include "production/planning/Grobplanung.h"
#include "production/planning/PlanungDienste.h"
#include "production/planning/forms/VerteilenDialog.h"
#include "ui/base/BaseComboText.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/Tippen.h"
#include "navigator/services/Hauptliste.h"
#include "navigator/services/StartForm.h"
#include "navigator/services/TreeDrop.h"
#include "tests/support/OffeneFenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace cf = production::capacity::forms;
// The tests drive the capacity forms against a tenant that holds one customer, one order and one
// capacity group. Reservations are stored in minutes per week and year; the tests move them by a
// drop or a subsystem call, then read the table again. The other tests open forms through the
// navigator, the entry-form registry or the planning services and compare what they show or store
// with hand-calculated figures. The main list that a drop works on is a cursor owned by the
// fixture, which has to stay alive as long as the navigator can ask for it.
QString s(const char* t) { return QString::fromUtf8(t); }

// Deletes the open windows of one class instead of just closing them, so a later search can't find
// an old one. The windows are held in QPointers because deleting one may destroy others in the
// list; those entries then turn null and are skipped.
template <class Form>
void alleSchliessen() {
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenster << w;
    for (const QPointer<QWidget>& w : fenster)
        if (w && qobject_cast<Form*>(w.data()))
            delete w.data();
}

class CapacityCallers : public ProgramTenant {
protected:
    // The base class must run first, since it provides the database that the lookups and the three
    // shared rows need. The order refers to the customer, so the customer is inserted before it.
    void SetUp() override {
        ProgramTenant::SetUp();
        app::registerLookupServices(*db, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
        adresse = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("KUNDE")}});
        auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-7")}, {s("auf_nadrid"), adresse}});
        gruppe = insertKeyedRow(*db, s("kapagrp"), s("kgr_nid"), {{s("kgr_cbez"), s("Schweißen")}});
    }
    // The forms go before the base class takes the tenant down, as they may still be using its
    // database. The main list is unregistered here because its callback captures this fixture.
    void TearDown() override {
        alleSchliessen<cf::KapazitaetForm>();
        alleSchliessen<cf::KapadetailsForm>();
        alleSchliessen<cf::AuslastungForm>();
        navigator::clearHauptliste(this);
        ProgramTenant::TearDown();
    }
    // The time is given in minutes, so 90 later appears as 1.50 hours. Order and group are the
    // fixture's own, which puts two reservations of a test in the same series.
    qint64 reservierung(int kw, int jahr, double minuten) {
        return insertKeyedRow(*db, s("kapares"), s("krs_nid"),
                              {{s("krs_naufid"), auftrag}, {s("krs_nkgrid"), gruppe}, {s("krs_nkw"), kw}, {s("krs_njahr"), jahr}, {s("krs_nzeit"), minuten}});
    }
    // Builds the navigator's result list with a single ticked row. A second call replaces the
    // session and with it the old cursor; the callback therefore looks the cursor up by name each
    // time instead of keeping a reference.
    void liste(qint64 id, int kw, int jahr) {
        listenSitzung = std::make_unique<db::DataSession>(*db);
        db::Cursor& c = listenSitzung->createCursor(
            s("curerg"), {{s("auswahl"), db::FieldType::Logical}, {s("interne_id"), db::FieldType::Integer}, {s("interne_kgrid"), db::FieldType::Integer},
                          {s("interne_aufid"), db::FieldType::Integer}, {s("krs_nkw"), db::FieldType::Integer}, {s("krs_njahr"), db::FieldType::Integer}});
        c.append();
        c.setValue(s("auswahl"), true);
        c.setValue(s("interne_id"), id);
        c.setValue(s("interne_kgrid"), gruppe);
        c.setValue(s("interne_aufid"), auftrag);
        c.setValue(s("krs_nkw"), kw);
        c.setValue(s("krs_njahr"), jahr);
        navigator::setHauptliste(this, [this] { return listenSitzung->cursor(s("curerg")); });
    }
    // Reads the week straight from the table as week/year, for example 2/2027, so that it shows
    // the stored state and not that of a form or cursor.
    QString woche(qint64 id) {
        return db->scalar(s("SELECT krs_nkw || '/' || krs_njahr FROM kapares WHERE krs_nid = ?"), {id}).toString();
    }
    static void keinNichtVerfuegbar(const frame::ScriptedMessageService& m) {
        for (const QString& t : m.shownTexts())
            EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
    }

    // Owns the cursor handed out by the main-list callback and so must not be released while that
    // callback is registered.
    std::unique_ptr<db::DataSession> listenSitzung;
    qint64 adresse = 0, auftrag = 0, gruppe = 0;
};

// A drop on the folder of week 2 of 2027: the dialog opens with it; its OK moves the marked
// reservation and the order's later one by the same five weeks.
TEST_P(CapacityCallers, DropOnACapacityWeekMovesTheReservations) {
    // The year 2026 has 53 ISO weeks. From week 50 it is three weeks to week 53 and two more to
    // week 2 of 2027, five in all; the same shift takes week 52 to week 4 of 2027.
    const qint64 r = reservierung(50, 2026, 120), spaeter = reservierung(52, 2026, 60);
    liste(r, 50, 2026);
    frame::ScriptedMessageService m;
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    // The target week comes from the folder's filter text, and the dialog below must show the same
    // 2 and 2027.
    const navigator::DropDecision d = navigator::dropDecision(-9777, true, s("krs_nkw=2 AND krs_njahr=2027"), {});
    ASSERT_EQ(d.kind, navigator::DropDecision::Grobplan);
    // The drop blocks while the dialog is open, so the checks on the dialog are passed as a second
    // function and run while it is showing.
    EXPECT_TRUE(modalGesehen<cf::GrobplanDialog>([&] { navigator::runDrop(*db, registry, d, -9777, 0, {}, 1); },
                                          [](cf::GrobplanDialog& f) {
                                              EXPECT_EQ(f.kw->value(), 2);
                                              EXPECT_EQ(f.jahr->value(), 2027);
                                              EXPECT_TRUE(f.alleGruppen->isChecked());
                                              EXPECT_TRUE(f.folgewochen->isChecked());
                                              // The move is made by this call and its success
                                              // checked; accept then ends the dialog so that the
                                              // drop can return.
                                              EXPECT_TRUE(f.ausfuehren());
                                              f.accept();
                                          }));
    EXPECT_EQ(woche(r), s("2/2027"));
    EXPECT_EQ(woche(spaeter), s("4/2027"));

    // With the auto flag the run goes without the dialog; landing beside the order's later
    // reservation of the group, the minutes join it.
    liste(r, 2, 2027);
    // The list is built again because the reservation now lies in week 2 of 2027, while the old
    // row still names week 50 of 2026.
    QVariantMap antwort;
    EXPECT_TRUE(nav::runSubsystem(s("grobplan"), {{s("kw"), 4}, {s("jahr"), 2027}, {s("auto"), true}}, antwort));
    EXPECT_EQ(antwort.value(s("umgeplant")).toInt(), 1);
    // The later reservation already stands in week 4 with 60 minutes and takes over the 120 of the
    // moved one, which gives 180.
    EXPECT_EQ(db->scalar(s("SELECT krs_nzeit FROM kapares WHERE krs_nid = ?"), {spaeter}).toDouble(), 180);
    // The merged reservation stays in the table and is only marked as deleted, so a query on this
    // table has to take the flag into account.
    EXPECT_TRUE(db->scalar(s("SELECT row_deleted FROM kapares WHERE krs_nid = ?"), {r}).toBool());
    keinNichtVerfuegbar(m);
}

// The navigator's capacity overview node opens `kapazitaet` for the week; a row gets a day
// plan, "Mi" dates it, OK stores it; opened again the week's list stands as before.
TEST_P(CapacityCallers, TheNavigatorOpensKapazitaetEnteredSavedAndReopened) {
    // The work step ties the position to the group: the target time names the step, and the step
    // names the capacity group.
    const qint64 schritt = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_cbez"), s("Schweißen")}, {s("arb_nkgrid"), gruppe}});
    const qint64 pos = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("1")}});
    insertKeyedRow(*db, s("planung"), s("pla_nid"), {{s("pla_nadtid"), pos}, {s("pla_nkw"), 1}, {s("pla_njahr"), 2021}, {s("pla_nmenge"), 2}});
    insertKeyedRow(*db, s("sollzeit"), s("sol_nid"),
                   {{s("sol_nadtid"), pos}, {s("sol_narbid"), schritt}, {s("sol_nmenge"), 1}, {s("sol_nte"), 30}, {s("sol_ntr"), 15}});
    const auto registry = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    const nav::MenuBaumRow* row = nav::findType(registry, -9778);
    // Must hold before going on, as the row's key is read a few lines below.
    ASSERT_NE(row, nullptr);
    frame::ScriptedMessageService m;
    navigator::StartFormContext ctx;
    ctx.db = db.get();
    // The context keeps only a pointer, so the registry must live until the second opening at the
    // end of the test.
    ctx.registry = &registry;
    ctx.akt_typ = -9778;
    ctx.akt_key = row->key;
    ctx.nuser = 1;
    ctx.akt_datum = QDate(2021, 1, 8);  // week 1 of 2021, which begins on a Friday
    ctx.berechtigung = [](const QString&, int) { return true; };
    ASSERT_TRUE(navigator::startform(ctx, 0, false).opened);
    cf::KapazitaetForm* f = offen<cf::KapazitaetForm>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->woche->text(), s("1 / 2021"));
    ASSERT_EQ(f->liste->rowCount(), 1);
    // The day buttons stay disabled until a row is selected, since a day plan belongs to a row.
    EXPECT_FALSE(f->tage[2]->isEnabled());
    f->liste->setCurrentCell(0, 0);
    EXPECT_TRUE(f->tage[2]->isEnabled());
    f->tage[2]->click();
    EXPECT_TRUE(f->tage[2]->isChecked());
    ASSERT_TRUE(f->speichern());
    const auto tag = db->firstRow(s("SELECT tag_dfert, tag_nadtid, tag_narbid, tag_nsoll, tag_nmenge FROM tagplan"), {});
    ASSERT_TRUE(tag);
    // The buttons count from Monday as 0, so index 2 is Wednesday: Monday 4 January 2021 plus two
    // days is the 6th.
    EXPECT_EQ(tag->value(0).toDate(), QDate(2021, 1, 6));
    EXPECT_EQ(tag->value(1).toLongLong(), pos);
    EXPECT_EQ(tag->value(2).toLongLong(), schritt);
    EXPECT_DOUBLE_EQ(tag->value(3).toDouble(), 75);  // 2 x 30 + 15
    // The first form has to be gone before the node is opened again, otherwise the search could
    // return it instead of the new one.
    alleSchliessen<cf::KapazitaetForm>();
    ASSERT_TRUE(navigator::startform(ctx, 0, false).opened);
    cf::KapazitaetForm* wieder = offen<cf::KapazitaetForm>();
    ASSERT_NE(wieder, nullptr);
    EXPECT_EQ(wieder->liste->rowCount(), 1);
    // Still one record, so opening the week again has not created a second day plan.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM tagplan")).toInt(), 1);
    keinNichtVerfuegbar(m);
}

// Order controlling's buttons open the week's reservations and the load chart by name; the
// rough-planning page's capacity figures come from the registered routines.
TEST_P(CapacityCallers, OrderControllingReachesDetailsChartAndRoutines) {
    reservierung(12, 2026, 90);
    frame::ScriptedMessageService m;
    ASSERT_TRUE(nav::openEntryForm({s("kapadetails"), {12, 2026, gruppe}}));
    cf::KapadetailsForm* d = offen<cf::KapadetailsForm>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->titel()->text(), s("reservierte Kapazitäten für KW 12/2026"));
    ASSERT_EQ(d->liste()->rowCount(), 1);
    // The column shows hours with two decimals: the 90 reserved minutes become 1.50.
    EXPECT_EQ(d->liste()->item(0, 4)->text(), s("1.50"));

    const qint64 p = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("Huber")}});
    // Links the person to the group. This one link is what makes the group count one worker in the
    // figures at the end of the test.
    insertKeyedRow(*db, s("persontätig"), s("pet_nid"), {{s("pet_nperid"), p}, {s("pet_ntatid"), gruppe}});
    ASSERT_TRUE(nav::openEntryForm({s("auslastung"), {0, QDate(2026, 3, 1)}}));
    cf::AuslastungForm* a = offen<cf::AuslastungForm>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), s("Auslastung"));
    EXPECT_FALSE(a->neuBerechnen());  // nothing chosen
    a->gruppenWahl->setChecked(true);
    EXPECT_FALSE(a->werker->isVisible());
    // Typing the beginning of the name must be enough for the box to settle on the group's key.
    tippen(a->gruppe->textBox(), s("Schwei"));
    EXPECT_EQ(a->gruppe->value(), gruppe);
    a->zeitraum->setDate(QDate(2026, 2, 10));
    EXPECT_TRUE(a->neuBerechnen());
    // One entry for each day of the chosen month; February 2026 has 28, although the date set is
    // the 10th.
    EXPECT_EQ(a->tage().size(), 28u);

    production::planning::Wochenfenster w;
    // Monday of ISO week 12 of 2026, so the start date and the week listed next describe the same
    // week.
    w.erster = QDate(2026, 3, 16);
    w.wochen = {{12, 2026}};
    const production::planning::Last last = production::planning::aktualkapa(*db, w, gruppe);
    EXPECT_TRUE(last.nichtVerfuegbar.isEmpty());
    ASSERT_EQ(last.wochen.size(), 1u);
    EXPECT_EQ(last.wochen[0].werker, 1);
    // The same 90 minutes, here as hours: 90 / 60 = 1.5.
    EXPECT_DOUBLE_EQ(last.wochen[0].reserviert, 1.5);
    keinNichtVerfuegbar(m);
}

// "Daten aus Kalkulation eintragen" opens the rough-planning dialog: a start 6 weeks before the
// delivery date that lies before today is told ("Konflikt"), one on today is not; both close
// with the values taken back.
TEST_P(CapacityCallers, RoughPlanningWarnsAboutAStartBeforeToday) {
    const QDate heute = QDate::currentDate();
    db::DataSession session(*db);
    // Only the columns are defined and no row is added, so the dialog works with an empty list of
    // groups.
    db::Cursor& gruppen = session.createCursor(s("cursumsoll"), {{s("auswahl"), db::FieldType::Logical}, {s("gruppe"), db::FieldType::Character, 50},
                                                                 {s("arb_nkgrid"), db::FieldType::Integer}});
    // Six weeks are 42 days. Delivery in 41 days puts the start on yesterday and must warn;
    // delivery in 42 days puts it on today, the first date without a warning.
    for (const auto& [tage, warnt] : {std::pair{41, true}, std::pair{42, false}}) {
        SCOPED_TRACE(tage);
        // A new message service for each pass, so the warning of the first case can't be counted
        // in the second.
        frame::ScriptedMessageService m;
        QDate liefer = heute.addDays(tage);
        int wochen = 6;
        bool ok = false;
        ASSERT_TRUE(modalGesehen<production::planning::forms::VerteilenDialog>(
            [&] { ok = production::planning::planungDienste().verteilen(liefer, wochen, gruppen); },
            [](production::planning::forms::VerteilenDialog& f) { f.accept(); }));
        EXPECT_TRUE(ok);
        EXPECT_EQ(liefer, heute.addDays(tage));
        bool gewarnt = false;
        // Text and title must belong to the same message; other messages are ignored.
        for (const auto& d : m.shown())
            gewarnt = gewarnt || (d.text == s("Beginn liegt vor dem aktuellen Datum") && d.title == s("Konflikt"));
        EXPECT_EQ(gewarnt, warnt);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CapacityCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
