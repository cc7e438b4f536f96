/*
 * Runs the detail grids that depend on people against real tables on each engine: the absence
 * calendar, the choice of the current user and the worker choice of a position. The fixture fills
 * the tables with five people and three bookings, and each test puts a small list in place, sets
 * ticks or callbacks on the shared request and builds the grid by type code. The time services are
 * global to the process, so the fixture keeps the previous ones and puts them back afterwards.
 */
#include "tests/navigator/lists/DetailSourceFixture.h"

#include "time/Abwesenheit.h"
#include "time/Registration.h"
#include "time/ZeitDienste.h"

using namespace mivo;

namespace {

// Gives the day captions as the grid helpers join them: days(3) is "1|2|3".
QString days(int count) {
    QStringList out;
    for (int d = 1; d <= count; ++d)
        out << QString::number(d);
    return out.join(u'|');
}

// The employee list's absence calendar, the working-day list's current user and the worker
// choice on both engines.
class PersonDetail : public test::DetailCase {
protected:
    void SetUp() override {
        // Has to come before the registration, or TearDown would put back the test's own services
        // instead of the earlier ones.
        saved = time::zeitDienste();
        time::registerTimeServices();
        open({"person", "tagplan", "istzeit", "aufgaben", "kostst", "feiertag", "arbeitszeit", "arbeitszeitdetails", "zmodell", "schicht",
              "ferien", "arbeitszeitist", "zuschlag", "maschinen", "auftrag"});
        //   id login  last name first   badge time left
        person(7, "mm", "Muster", "Max", "30", false, false);
        // The badges run against the ids: 10 for Abel, 20 for Zander, 30 for Muster. A grid sorted
        // by badge therefore differs from one sorted by id or by name.
        person(8, "ab", "Abel", "Anna", "10", false, false);
        person(9, "zz", "Zander", "Zoe", "20", false, false);
        person(10, "rr", "Rente", "Rudi", "40", false, true);  // has left
        person(11, "kz", "Kein", "Karl", "50", true, false);   // no time recording
        // A half and a full vacation day, a sick day.
        booking(1, 7, QDateTime(QDate(2024, 5, 2), QTime(8, 0)), 9, 4);
        booking(2, 7, QDateTime(QDate(2024, 5, 3), QTime(8, 0)), 9, 8);
        booking(3, 7, QDateTime(QDate(2024, 6, 10), QTime(8, 0)), 10, 8);
        // The month view takes its month from this date. February 2024 has 29 days, hence days(29)
        // in the case with three ticks.
        request.date = QDate(2024, 2, 12);
    }
    void TearDown() override {
        time::setZeitDienste(saved);
        DetailCase::TearDown();
    }
    void person(int id, const char* login, const char* last, const char* first, const char* badge, bool noTime, bool left) {
        sql("INSERT INTO person (per_nid, per_cname, per_cnachname, per_cvorname, per_cnummer, per_lzeit, per_lerledigt) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, u(login), u(last), u(first), u(badge), noTime, left});
    }
    // The one timestamp fills both the date and the begin column.
    void booking(int id, int person, const QDateTime& at, int kind, double hours) {
        sql("INSERT INTO istzeit (ist_nid, ist_nperid, ist_ddatum, ist_tbeginn, ist_nart, ist_nte) VALUES (?, ?, ?, ?, ?, ?)",
            {id, person, at, at, kind, hours});
    }
    // Puts a list in place that has nothing but the id column. What the id means depends on the
    // grid: a person for the calendar, a position for the worker choice.
    void personList(std::vector<qint64> ids) {
        std::vector<std::vector<QVariant>> rows;
        for (qint64 id : ids)
            rows.push_back({id});
        listOf({u("interne_id")}, {K::Integer}, std::move(rows));
    }
    time::ZeitDienste saved;
};

TEST_P(PersonDetail, AbsenceYearAndMonth) {
    std::vector<qint64> chosen;
    request.chooseUser = [&](qint64 id) { chosen.push_back(id); };
    struct Case {
        const char* name;
        std::vector<qint64> ticked;
        QString captions;
        const char* hiddenTail;
        const char* firstColumn;
        const char* sums;  // sum1 to sum3
        std::vector<qint64> chosenUser;
        bool yearControls;
    };
    // With one tick on 9 the sums remain those of person 7, who has all the bookings: the tick
    // changes the current user, not the year shown. In the third case 9 is ticked twice but
    // appears once, the rows follow the badges 10, 20, 30, and no user is chosen.
    const std::vector<Case> cases = {
        {"no tick: the year of the row's person, the current user 0", {}, "Monat|" + days(31), "njahr|nmonat",
         "Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember", "1,5 Tage Urlaub|1,0 Tage krank|", {0}, true},
        {"one tick: that person the current user", {9}, "Monat|" + days(31), "njahr|nmonat",
         "Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember", "1,5 Tage Urlaub|1,0 Tage krank|", {9}, true},
        {"three ticks: February of the three by badge", {7, 9, 8, 9}, "Mitarbeiter|" + days(29),
         "nmonat|njahr|per_nid", "ab|zz|mm", "Vormonat|Februar 2024|Nächster Monat", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback appends, so entries from the case before would otherwise count here.
        chosen.clear();
        personList({7, 8, 9});
        request.ticked = c.ticked;
        const auto g = build(8);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shown(*g), c.captions);
        EXPECT_EQ(hidden(*g), u(c.hiddenTail));
        EXPECT_EQ(cells(*g, g->rows.names().first().toUtf8().constData()), u(c.firstColumn));
        EXPECT_EQ(footer(*g, 1) + u("|") + footer(*g, 2) + u("|") + footer(*g, 3), u(c.sums));
        EXPECT_EQ(chosen, c.chosenUser);
        // The value is optional, so it has to be present before it is read.
        ASSERT_TRUE(g->yearControls);
        EXPECT_EQ(*g->yearControls, c.yearControls);
        EXPECT_FALSE(g->alternate) << "the calendar's rows keep their day colours";
        EXPECT_FALSE(g->addOn);
        EXPECT_TRUE(g->dayColours);
    }
    // The year's February: 29 coloured days, 30 and 31 black; a weekend grey.
    personList({7});
    // The last case left several ticks behind, which would bring up the month view instead of the
    // year.
    request.ticked = {};
    const auto year = build(8);
    // Rows count from 0 with January first, so February is row 1. The columns i01 to i31 hold the
    // colour of each day as a number, 0 being black.
    const int feb = 1;
    EXPECT_EQ(year->rows.value(feb, year->rows.column(u("i30"))).toLongLong(), 0);
    EXPECT_EQ(year->rows.value(feb, year->rows.column(u("i31"))).toLongLong(), 0);
    EXPECT_EQ(year->rows.value(feb, year->rows.column(u("i03"))).toLongLong(), qint64(time::kFarbeWochenende)) << "3 February 2024 a Saturday";
    EXPECT_NE(year->rows.value(feb, year->rows.column(u("i29"))).toLongLong(), 0);
    EXPECT_EQ(year->footerPictures[0], u("kugel5.bmp"));

    // Not in a picker; without the working-time services an empty calendar that says so.
    request.mainWindow = false;
    EXPECT_FALSE(build(8)->shown);
    // Set back first, so that the next build fails for want of the services and not because it
    // runs in a picker.
    request.mainWindow = true;
    // Empty services stand for a program without working-time support; TearDown restores the saved
    // ones.
    time::setZeitDienste({});
    const auto missing = build(8);
    ASSERT_TRUE(missing && missing->shown);
    EXPECT_EQ(missing->rows.rowCount(), 0);
    EXPECT_TRUE(missing->status.contains(u("nicht verfügbar"))) << missing->status.toStdString();
}

TEST_P(PersonDetail, WorkingDayListChoosesTheRowsPerson) {
    std::vector<qint64> chosen;
    request.chooseUser = [&](qint64 id) { chosen.push_back(id); };
    personList({9});
    // The grid itself does not matter here, just the call to chooseUser made while it is built.
    build(-508);
    EXPECT_EQ(chosen, std::vector<qint64>{9});
    personList({});
    chosen.clear();
    build(-508);
    EXPECT_TRUE(chosen.empty()) << "an empty list chooses nobody";
}

TEST_P(PersonDetail, WorkerChoiceOfAPosition) {
    //   plan person position date
    sql("INSERT INTO tagplan (tag_nid, tag_nperid1, tag_nadtid, tag_dfert) VALUES (1, 7, 5, ?), (2, 7, 5, ?), (3, 9, 6, ?), (4, 10, 5, ?)",
        {QDate(2024, 5, 3), QDate(2024, 5, 2), QDate(2024, 5, 2), QDate(2024, 5, 2)});
    struct Case {
        const char* name;
        int type;
        std::vector<qint64> rows;
        const char* names;
        const char* ticks;
        const char* dates;
    };
    // For position 5, Muster gets a ticked row per plan, ordered by date. Abel has no plan and
    // Zander's is for another position, so both appear once, unticked and without a date. Rente's
    // plan does not bring him back.
    const std::vector<Case> cases = {
        {"twice with ticks for two day plans; retired and without time recording absent", 9599, {5}, "Abel|Muster|Muster|Zander", "0|1|1|0",
         "|2024-05-02|2024-05-03|"},
        {"an empty list: everybody once, unticked", -9599, {}, "Abel|Muster|Zander", "0|0|0", "||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        personList(c.rows);
        const auto g = build(c.type);
        ASSERT_TRUE(g && g->shown);
        // The leading empty caption is the tick column, which is why the ticks are read from
        // column 0 below.
        EXPECT_EQ(shown(*g), u("|Name|Vorname|Datum"));
        EXPECT_EQ(hidden(*g), u("per_nid|tag_nid|nr"));
        EXPECT_EQ(cells(*g, "Name"), u(c.names));
        QStringList ticks;
        for (int r = 0; r < g->rows.rowCount(); ++r)
            ticks << (g->rows.value(r, 0).toBool() ? u("1") : u("0"));
        EXPECT_EQ(ticks.join(u'|'), u(c.ticks));
        EXPECT_EQ(cells(*g, "Datum"), u(c.dates));
        // Muster stands there twice, so the person id cannot serve as row id; a shared id would
        // make the set smaller than the row count.
        QSet<qint64> ids;
        for (int r = 0; r < g->rows.rowCount(); ++r)
            ids.insert(g->rows.id(r));
        EXPECT_EQ(ids.size(), g->rows.rowCount()) << "every row ticks on its own";
    }
    request.subtype = 3;
    // The same position as in the first case, so the sub-type alone makes the difference.
    personList({5});
    EXPECT_FALSE(build(9599)->shown) << "a picker with a sub-type has no worker choice";
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonDetail, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
