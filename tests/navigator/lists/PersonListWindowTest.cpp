// The person, planning and stock-movement lists in the list window: reached from the tree of
// their group, with the period control their type shows; the forgotten-booking list keeps its
// period in the workstation settings and writes them again when they hold no date.
#include "frame/core/LocalSettings.h"
#include "tests/support/SchemaTables.h"
#include "tests/navigator/ListWindowSteps.h"
#include "tests/navigator/services/NavTenant.h"
#include "time/Registration.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"
#include "navigator/PeriodBox.h"
#include "frame/nav/MenuBaum.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

// Opens main windows on a filled tenant, clicks tree nodes and checks the rows, the period
// controls and the stored settings that follow. The window tests share a fixture that creates the
// tables, registers the time services, installs the list builder and adds one person, so their row
// counts include that person. Rows must be inserted before the node is clicked, since the click
// builds the list. Two tests can also save a picture of the window. The last test needs neither
// window nor database and calls periodShown with fixed dates.
QString u(const char* text) { return QString::fromUtf8(text); }

class PersonListWindow : public test::NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        test::createSchemaTables(*db, {"person", "werk", "istzeit", "arbeitszeitist", "tagplan", "schicht", "fehlbuchung", "lohnart",
                                       "arbeitszeit", "arbeitszeitdetails", "zmodell", "ferien", "maschinen", "zuschlag", "lagerbewegungen",
                                       "artikel", "arbeitsschritte", "lagerplatz", "planung", "auftrag", "auftragdetail", "fertgrp",
                                       "sollzeit", "artzusatz", "zpositionen", "zwerte", "adtzusatz", "adrmatch", "datafox",
                                       "zutrittsmodel", "kapares", "kapagrp", "papierkorb", "columnsort", "auftragzusatz"});
        // Registered before a test opens a window, so the services are in place when the first
        // list is built.
        time::registerTimeServices();
        frame::appContext().user.nuserlogin = 1;
        registry = nav::readMenuBaum(QStringLiteral(MIVO_SHIPPED_MENUBAUM)).rows;
        navigator::setListBuilder([](navigator::MainForm& f, const navigator::NodeSelection& s) { navigator::ListArea::of(f).show(s); });
        // Meier is person 1 in each window test: the only row of the employees' node and one of
        // the four in the attendance picture.
        db->exec(u("INSERT INTO person (per_nid, per_cname, per_cnachname) VALUES (1, 'Meier', 'Meier')"));
    }
    void TearDown() override {
        // An empty function takes the builder's place before the tenant is torn down, so the
        // lambda does not stay installed after the test.
        navigator::setListBuilder({});
        NavTenant::TearDown();
    }
    // Does nothing unless MIVO_SCREENSHOT_DIR is set, so normal runs write no files. The engine
    // name is part of the file name, which keeps the runs on different engines from overwriting
    // each other's picture.
    void screenshot(navigator::MainForm& form, const QString& name) {
        const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        // Pending layout and paint events are handled first, so the picture shows the finished
        // window.
        QCoreApplication::processEvents();
        form.grab().save(QDir(dir).filePath(name + QStringLiteral("-") + QString::fromStdString(test::engineName(GetParam())) + QStringLiteral(".png")));
    }
    std::vector<nav::MenuBaumRow> registry;
};

TEST_P(PersonListWindow, EachListShowsItsPeriodControl) {
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    navigator::PeriodBox* period = form.periodBox();
    const QDate today = QDate::currentDate();
    struct Case {
        const char* group;
        const char* key;
        int type;
        // Otherwise one of the words today, year or week, which the loop turns into the text
        // expected for the current day.
        const char* yearText;  // nullptr: the year box is hidden
        bool month;
        bool date;
    };
    const QString todayText = today.toString(u("dd.MM.yyyy"));
    const QString year = QString::number(today.year());
    const QString week = QString::number(today.weekNumber());
    const std::vector<Case> cases = {
        {"Personal", "ANW", -508, "today", false, false},
        {"Personal", "VSP", 518, nullptr, true, false},
        {"Personal", "BVG", -88888, nullptr, false, true},
        {"Personal", "PMA", 908, "today", false, false},
        {"Artikel", "LBM", -6100, nullptr, false, false},
        {"Artikel", "LBWJ", -6140, "year", false, false},
        {"Artikel", "LBMM", -6120, "year", true, false},
        {"Produktion", "WOPLAN", 40, "week", false, false},
    };
    // One form serves all cases, so each click must also undo the controls of the list before: VSP
    // shows the month box, and BVG right after it must hide that box and show the date.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::clickNode(form, u(c.group), u(c.key));
        navigator::ListArea& area = navigator::ListArea::of(form);
        EXPECT_EQ(area.typeCode(), c.type);
        ASSERT_NE(area.rows(), nullptr) << "the list is built";
        // isHidden looks at the control's own state, so the check does not depend on whether its
        // parents are visible.
        EXPECT_EQ(!period->jahr()->isHidden(), c.yearText != nullptr);
        if (c.yearText) {
            // A word other than today or year ends up as the week number, so a new kind of text
            // needs its own branch here.
            const QString expected = QString::fromUtf8(c.yearText) == u("today") ? todayText
                                     : QString::fromUtf8(c.yearText) == u("year") ? year
                                                                                  : week;
            EXPECT_EQ(period->jahr()->text(), expected);
        }
        EXPECT_EQ(!period->monatswahl()->isHidden(), c.month);
        EXPECT_EQ(!period->datumswahl()->isHidden(), c.date);
    }
}

TEST_P(PersonListWindow, TheAttendanceBoxShowsTheDayListed) {
    // A day long past sets the typed date apart from today: the status can only come from this
    // booking if the list has really moved to that day.
    db->exec(u("INSERT INTO istzeit (ist_nid, ist_nperid, ist_nart, ist_ddatum, ist_derst) VALUES (1, 1, 9, ?, ?)"),
             {u("2024-05-13 08:00:00"), u("2024-05-13 08:00:00")});
    navigator::MainForm form(*db, registry, 0);
    form.show();
    test::clickNode(form, u("Personal"), u("ANW"));
    navigator::PeriodBox* period = form.periodBox();
    period->jahr()->setText(u("13.05.2024"));
    // Setting the text from code does not count as finished editing in Qt, so leaving the box is
    // called directly to apply the day.
    period->leaveYear(false);
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_NE(area.rows(), nullptr);
    EXPECT_EQ(area.rows()->value(0, area.rows()->column(u("Status"))).toString(), u("Urlaub"));
    // The box must keep the typed day after the list is rebuilt and not fall back to today, which
    // it shows when the node is first opened.
    EXPECT_EQ(period->jahr()->text(), u("13.05.2024"));
}

// Machines are persons marked as machine: their node lists only them, the employees' node none.
TEST_P(PersonListWindow, MachinesAndEmployeesAreListedApart) {
    db->exec(u("INSERT INTO person (per_nid, per_cname, per_cnachname, per_lmaschine) VALUES (2, 'Presse', 'Presse', ?)"), {true});
    navigator::MainForm form(*db, registry, 0);
    form.show();
    struct Fall {
        const char* key;
        const char* spalte;
        const char* name;
    };
    // The two lists name their person column differently, so each case carries its own. The count
    // of one row proves the separation in both directions, as the table holds one employee and one
    // machine.
    for (const Fall& f : {Fall{"PER", "per_cname", "Meier"}, Fall{"PMA", "maschine", "Presse"}}) {
        SCOPED_TRACE(f.key);
        test::clickNode(form, u("Personal"), u(f.key));
        navigator::ListArea& area = navigator::ListArea::of(form);
        ASSERT_NE(area.rows(), nullptr);
        ASSERT_EQ(area.rows()->rowCount(), 1);
        EXPECT_EQ(area.rows()->value(0, area.rows()->column(u(f.spalte))).toString().trimmed(), u(f.name));
    }
}

TEST_P(PersonListWindow, ForgottenBookingsKeepTheirPeriod) {
    navigator::MainForm form(*db, registry, 0);
    form.resize(1400, 700);
    form.show();
    const QString start = u("Buchungen vergessen Start"), end = u("Buchungen vergessen Ende");
    const QString yesterday = QDate::currentDate().addDays(-1).toString(u("dd.MM.yyyy"));
    auto setting = [](const QString& key) { return frame::getsetting(key, QString()).toString(); };
    // A valid period is stored on purpose: the first build must replace it with yesterday, which
    // would not show if the settings were empty.
    frame::savesetting(start, u("01.05.2024"));
    frame::savesetting(end, u("03.05.2024"));
    // The first build of the run starts on yesterday and says so in the settings.
    test::clickNode(form, u("Personal"), u("BVG"));
    EXPECT_EQ(setting(start), yesterday);
    EXPECT_EQ(setting(end), yesterday);
    // Later builds read the settings; a text that is no date gives yesterday and is written anew.
    struct Case {
        const char* what;
        const char* start;
        const char* end;
        // The texts the settings must hold after the build, not the ones written before it.
        QString savedStart, savedEnd;
    };
    // A valid period stays as it is. In the second case both texts fail, the end because there is
    // no month 13, and both become yesterday. In the third the start wins: an end of 1 May before
    // a start of 10 May is raised to 10 May.
    const std::vector<Case> cases = {
        {"a period that holds", "01.05.2024", "03.05.2024", u("01.05.2024"), u("03.05.2024")},
        {"no date at all", "kein Datum", "31.13.2024", yesterday, yesterday},
        {"an end before the start", "10.05.2024", "01.05.2024", u("10.05.2024"), u("10.05.2024")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are written before the click, because the build reads them. Clicking the
        // same node again must therefore build the list anew.
        frame::savesetting(start, u(c.start));
        frame::savesetting(end, u(c.end));
        test::clickNode(form, u("Personal"), u("BVG"));
        EXPECT_EQ(setting(start), c.savedStart);
        EXPECT_EQ(setting(end), c.savedEnd);
        EXPECT_EQ(form.period().akt_datum.toString(u("dd.MM.yyyy")), c.savedStart) << "the list date is the start";
    }
}

// The week plan with its slots and markers, for a look at the window.
TEST_P(PersonListWindow, WeekPlanInTheWindow) {
    const QDate recent = QDate::currentDate().addDays(-5);
    const int week = QDate::currentDate().weekNumber();
    db->exec(u("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (1, 'STAHLBAU'), (2, 'FÖRDERTECHNIK')"));
    db->exec(u("INSERT INTO fertgrp (fgr_nid, fgr_cbez, fgr_nanzeige) VALUES (1, 'Laser', 1), (2, 'Kanten', 2), (3, 'Schweißen', 3)"));
    // Each category points through kat_nfgrid to one of the three groups above; kat_ntyp 40 equals
    // the type code of the WOPLAN list.
    db->exec(u("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_ckey, kat_nfgrid) VALUES (71, 40, 'Laser', '71', 1), "
               "(72, 40, 'Kanten', '72', 2), (73, 40, 'Schweißen', '73', 3)"));
    // Each round builds one chain of rows: order i, position 100 + i, article 1000 + i and target
    // time i. For i = 3 that is order 3, the only one marked auf_lfix, with position 103 and a
    // quantity of 12. Even positions are released, odd ones are not.
    for (int i = 1; i <= 8; ++i) {
        db->exec(u("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_deing, auf_lfix) VALUES (?, 11, ?, ?, ?, ?)"),
                 {i, QStringLiteral("AU-24-%1").arg(100 + i), 1 + i % 2, recent, i == 3});
        db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_cprodukt, adt_cartnr, adt_nsoll_te, "
                   "adt_nsoll_tr, adt_ntvf, adt_nthf, adt_ntef, adt_nvk, adt_lfrei, adt_dldate) VALUES (?, ?, '1', ?, ?, ?, 0.5, 1, 4, 8, 2, 120, ?, ?)"),
                 {100 + i, i, 4 * i, QStringLiteral("Konsole %1").arg(i), QStringLiteral("K-%1").arg(i), i % 2 == 0, recent.addDays(20 + i)});
        db->exec(u("INSERT INTO artikel (art_nid, art_nadtid, art_ckbez) VALUES (?, ?, 'Kalkulation')"), {1000 + i, 100 + i});
        db->exec(u("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_nte) VALUES (?, ?, 0.5)"), {i, 1000 + i});
        // Only six of the eight positions are planned, each with half its quantity: position 102
        // has 8 pieces, of which 4 are planned, worth 4 * 120 = 480. Even numbers go into the
        // current week, odd ones into the next.
        if (i <= 6)
            db->exec(u("INSERT INTO planung (pla_nid, pla_nadtid, pla_nkw, pla_njahr, pla_nmenge, pla_nfgrid, pla_nsort, pla_nwert) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {i, 100 + i, week + i % 2, QDate::currentDate().year(), 2 * i, 1 + i % 3, i, 240 * i});
    }
    navigator::MainForm form(*db, registry, 0);
    form.resize(1500, 700);
    form.show();
    test::clickNode(form, u("Produktion"), u("WOPLAN"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_NE(area.rows(), nullptr);
    // Positions 7 and 8 have no planning row and must be listed all the same.
    EXPECT_EQ(area.rows()->rowCount(), 8);
    screenshot(form, u("wochenplan"));
}

// The attendance of today with its state pictures, for a look at the window.
TEST_P(PersonListWindow, AttendanceInTheWindow) {
    const QDate today = QDate::currentDate();
    auto stamp = [&](int h, int m) { return QDateTime(today, QTime(h, m)).toString(u("yyyy-MM-dd HH:mm:ss")); };
    db->exec(u("INSERT INTO werk (wer_nid, wer_cbez) VALUES (1, 'Halle 1')"));
    db->exec(u("INSERT INTO person (per_nid, per_cname, per_cnachname, per_cvorname, per_cnummer, per_lzeit) VALUES "
               "(2, 'Schulz', 'Schulz', 'Jana', '102', ?), (3, 'Krause', 'Krause', 'Tim', '103', ?), (4, 'Lehmann', 'Lehmann', 'Eva', '104', ?)"),
             {false, false, true});
    int id = 1;
    // The counter is captured by reference and raised after each insert, so every booking gets its
    // own id. The same time goes into both date columns.
    auto booking = [&](qint64 person, int kind, const QString& when) {
        db->exec(u("INSERT INTO istzeit (ist_nid, ist_nperid, ist_nart, ist_ddatum, ist_derst, ist_nwerid) VALUES (?, ?, ?, ?, ?, 1)"),
                 {id, person, kind, when, when});
        ++id;
    };
    booking(1, 7, stamp(6, 58));
    booking(2, 9, stamp(0, 0));
    navigator::MainForm form(*db, registry, 0);
    form.resize(1500, 500);
    form.show();
    test::clickNode(form, u("Personal"), u("ANW"));
    navigator::ListArea& area = navigator::ListArea::of(form);
    ASSERT_NE(area.rows(), nullptr);
    // Krause and Lehmann have no booking today, yet the list must show them next to the two who
    // have one.
    EXPECT_EQ(area.rows()->rowCount(), 4);
    screenshot(form, u("anwesenheit"));
}

TEST(DayPlanPeriod, StartsOnTheNextWorkingDayUntilADateIsChosen) {
    struct Case {
        QDate today, chosen;
        const char* shown;
    };
    const QDate friday(2024, 5, 17);
    // A chosen date equal to today counts as not chosen, and the next day is shown. Friday the
    // 17th gives Monday the 20th, three days on, while the Thursday and Saturday cases move on by
    // one day. A different chosen date, 3 June, is shown unchanged.
    for (const Case& c : std::vector<Case>{{friday, friday, "20.05.2024"},
                                           {friday.addDays(1), friday.addDays(1), "19.05.2024"},
                                           {friday.addDays(-1), friday.addDays(-1), "17.05.2024"},
                                           {friday, QDate(2024, 6, 3), "03.06.2024"}}) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Today is passed in as an argument, so the result does not depend on the day the test
        // runs.
        const navigator::PeriodShown p = navigator::periodShown(41, 0, c.chosen, c.today.year(), c.today);
        EXPECT_TRUE(p.yearBox);
        EXPECT_EQ(p.yearText, u(c.shown));
    }
}

// Runs the window tests once per engine; the day plan test is a plain TEST and runs just once.
INSTANTIATE_TEST_SUITE_P(Engines, PersonListWindow, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
