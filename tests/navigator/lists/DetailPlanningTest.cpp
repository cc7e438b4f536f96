/*
 * Drives the planning and time blocks through refreshgrid2 and checks columns, row ids, cells,
 * footers and row styles. SetUp lays down a small stock of persons, orders, bookings and set
 * times; a test adds its own rows and then calls build, or weekPlan for the week plan. Both
 * helpers register the blocks, fill the member list, point a request at it and clear the blocks
 * again. Time is pinned to one fixed day that goes into each request, so the age of a booking does
 * not depend on the clock.
 */
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/DetailPlanning.h"
#include "navigator/lists/DetailRefresh.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace mivo;
using K = navigator::lists::ColumnKind;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Names of the visible columns only. The result rows can carry more columns behind them, which the
// tests read through rows.names().
QStringList shownColumns(const navigator::lists::DetailGrid& g) {
    QStringList out;
    for (const navigator::lists::DetailColumn& c : g.columns)
        out << c.name;
    return out;
}

// The planning and time blocks on both engines, over one small production fixture.
class PlanningDetail : public ::testing::TestWithParam<db::Engine> {
protected:
    // Year, month and day of the fixed date. Bookings are placed relative to it, so moving it also
    // moves them, but not the dates written out in the week plan test.
    static constexpr int kToday[3] = {2024, 5, 15};

    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        db->setCatalog(&schema::Registry::instance());
        test::createSchemaTables(*db, {"istzeit", "person", "auftrag", "auftragdetail", "sollzeit", "arbeitsschritte", "stueckliste",
                                       "kostst", "lohnart", "adresse", "planung", "tagplan", "artikel"});
        db->exec(u("INSERT INTO person (per_nid, per_cname) VALUES (1, 'Meier'), (2, 'Abel')"));
        db->exec(u("INSERT INTO auftrag (auf_nid, auf_cfaufnr) VALUES (100, 'A-100'), (101, 'A-101')"));
        // Position 50 belongs to order 101, not 100. A booking that carries document 100 together
        // with position 50 therefore shows which of the two a column comes from.
        db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos) VALUES (50, 101, '002')"));
        db->exec(u("INSERT INTO arbeitsschritte (arb_nid, arb_cbez, arb_ckbez) VALUES (7, 'Sägen', 'SÄ'), (8, 'Bohren', 'BO')"));
        //      id  person kind step doc  pos  days ago of the end
        booking(1, 1, 2, 7, 100, 0, 59);
        // With document 0 the order can be found only by way of position 50, which leads to A-101.
        booking(2, 2, 2, 7, 0, 50, 0);    // the document through the position
        booking(3, 1, 2, 7, 100, 0, 61);  // beyond 60 days
        booking(4, 1, 1, 7, 100, 0, 1);   // still running
        booking(5, 1, 2, 8, 100, 0, 1);   // another work step
        booking(6, 99, 2, 7, 100, 0, 1);  // nobody known
        booking(7, 1, 2, 7, 100, 0, 401); // beyond 400 days
        //     id order qty step  TE   TR   (minutes)
        setTime(1, 5, "10", 7, "90", "30");
        // The three rows that follow on from the first test quantity order, a missing work step
        // and a foreign order; the times are minutes, as text.
        setTime(2, 5, "2", 8, "10", "0");
        setTime(3, 5, "1", 0, "60", "60");  // without a work step
        setTime(4, 6, "1", 7, "60", "60");  // another order
    }
    // A booking of working day 30 (or `day`) from `begin` to `end` o'clock.
    void dayBooking(qint64 id, int kind, qint64 doc, qint64 pos, qint64 line, qint64 centre, qint64 absence, qint64 wage, qint64 step,
                    int begin, int end, qint64 day = 30) {
        // The person is always 1. A begin of 7 is special: it adds half an hour to the end and to
        // the hours and sets a break of 0.25. From 7 to 9 thus means 07:00 to 09:30 with 2.5
        // hours; any other begin gives full hours and no break.
        db->exec(u("INSERT INTO istzeit (ist_nid, ist_naziid, ist_nperid, ist_nart, ist_naufid, ist_nadtid, ist_nstuid, ist_nkosid, "
                   "ist_nkosid2, ist_nlohid, ist_narbid, ist_tbeginn, ist_ddatum, ist_nte, ist_npause) "
                   "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, day, kind, doc, pos, line, centre, absence, wage, step, QDateTime(today(), QTime(begin, 0)),
                  QDateTime(today(), QTime(end, begin == 7 ? 30 : 0)), end - begin + (begin == 7 ? 0.5 : 0.0), begin == 7 ? 0.25 : 0.0});
    }
    void booking(qint64 id, qint64 person, int kind, qint64 step, qint64 doc, qint64 pos, int daysAgo) {
        // The booking lasts one hour by the clock, 09:00 to 10:00, but stores 1.5 hours in
        // ist_nte. The difference is needed: it proves that the hours shown are the stored ones
        // and not computed from begin and end. ist_naziid stays unset, so these bookings belong to
        // no working day.
        const QDateTime end(today().addDays(-daysAgo), QTime(10, 0));
        db->exec(u("INSERT INTO istzeit (ist_nid, ist_nperid, ist_nart, ist_narbid, ist_naufid, ist_nadtid, ist_tbeginn, ist_ddatum, ist_nte) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, person, kind, step, doc, pos, end.addSecs(-3600), end, u("1.5")});
    }
    void setTime(qint64 id, qint64 order, const char* qty, qint64 step, const char* te, const char* tr) {
        db->exec(u("INSERT INTO sollzeit (sol_nid, sol_nfarid, sol_nmenge, sol_narbid, sol_nte, sol_ntr) VALUES (?, ?, ?, ?, ?, ?)"),
                 {id, order, u(qty), step, u(te), u(tr)});
    }
    static QDate today() { return QDate(kToday[0], kToday[1], kToday[2]); }

    // The detail grid of a list of `type` whose current row is `entry`.
    std::optional<navigator::lists::DetailGrid> build(int type, qint64 entry, bool box1 = true, const char* longPeriod = "0") {
        // The registered blocks are not part of the request but state shared by all callers, so
        // they are cleared before registering and again after the build, and nothing carries over
        // into another test.
        navigator::lists::clearDetailBlocks();
        navigator::lists::registerPlanningBlocks();
        // The request keeps a pointer to this list, which is why it is a member and filled before
        // the call. The 1 is the position of interne_id in the columns, as the 9 is in weekPlan.
        list = navigator::lists::ResultSet({u("auswahl"), u("interne_id")}, {K::Logical, K::Integer}, 1);
        list.setRows({{false, entry}});
        navigator::lists::DetailRequest r;
        r.db = db.get();
        r.typeCode = type;
        r.list = &list;
        r.row = 0;
        r.box1 = box1;
        // Taken from the fixture, not from a parameter: a test sets `subtype` before it calls
        // build, and the value stays until it is set again.
        r.subtype = subtype;
        r.date = today();
        r.today = today();
        // Answers the one key that switches the period and hands back the caller's fallback for
        // every other key.
        r.setting = [longPeriod](const QString& key, const QString& fallback, const QString&) {
            return key == u("auswertung_arbschritte") ? u(longPeriod) : fallback;
        };
        std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
        navigator::lists::clearDetailBlocks();
        return g;
    }
    // The week plan's detail grid over `rows` (position, week plan, SollMenge, Einzelzeit,
    // Rüstzeit, Istmenge, Sollumsatz, Istumsatz) with the entries `ticked`.
    std::optional<navigator::lists::DetailGrid> weekPlan(const std::vector<std::vector<QVariant>>& rows, std::vector<qint64> ticked) {
        navigator::lists::clearDetailBlocks();
        navigator::lists::registerPlanningBlocks();
        list = navigator::lists::ResultSet({u("auswahl"), u("interne_adtid"), u("interne_plaid"), u("SollMenge"), u("Einzelzeit"), u("Rüstzeit"),
                                 u("Istmenge"), u("Sollumsatz"), u("Istumsatz"), u("interne_id")},
                                {K::Logical, K::Integer, K::Integer, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number,
                                 K::Integer},
                                9);
        // Works on a copy, so a test can pass the same rows again for each case.
        list.setRows(std::vector<std::vector<QVariant>>(rows));
        navigator::lists::DetailRequest r;
        r.db = db.get();
        r.typeCode = 40;
        r.list = &list;
        r.row = 0;
        // Holds values of interne_id, not row numbers. The current row stays 0 whatever is ticked.
        r.ticked = std::move(ticked);
        r.today = today();
        r.setting = [](const QString&, const QString& fallback, const QString&) { return fallback; };
        std::optional<navigator::lists::DetailGrid> g = navigator::lists::refreshgrid2(r);
        navigator::lists::clearDetailBlocks();
        return g;
    }
    static std::vector<qint64> ids(const navigator::lists::DetailGrid& g) {
        std::vector<qint64> out;
        for (int r = 0; r < g.rows.rowCount(); ++r)
            out.push_back(g.rows.id(r));
        return out;
    }
    // Looks the column up by name, so hidden columns can be read as well and a changed column
    // order does not break the cell checks.
    static QVariant at(const navigator::lists::DetailGrid& g, int row, const char* column) { return g.rows.value(row, g.rows.column(u(column))); }

    // Members are destroyed in reverse order, so the connection `db` goes before the scratch
    // database it was opened on. Keep the two in this order.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    navigator::lists::ResultSet list;
    int subtype = 0;  // the picker's
};

TEST_P(PlanningDetail, WorkStepBookingsOfThePeriod) {
    struct Case {
        const char* name;
        const char* longPeriod;
        std::vector<qint64> rows;
    };
    // Booking 2 leads because Abel sorts before Meier. With the longer period booking 3 joins in
    // front of booking 1, as it began two days earlier. Bookings 4, 5, 6 and 7 stay out in both
    // cases: running, other step, unknown person and 401 days old.
    const std::vector<Case> cases = {
        {"60 days: ended 59 days ago shown, 61 not; by name", "0", {2, 1}},
        {"400 days with the switch; by name, then begin", "1", {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<navigator::lists::DetailGrid> g = build(4, 7, true, c.longPeriod);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shownColumns(*g).join(u' '), u("NAME auftrag Pos beginn ende stunden"));
        EXPECT_EQ(g->rows.names().last(), u("ist_nid"));
        EXPECT_EQ(ids(*g), c.rows);
    }
    const std::optional<navigator::lists::DetailGrid> g = build(4, 7);
    ASSERT_TRUE(g);
    EXPECT_EQ(at(*g, 0, "NAME").toString(), u("Abel"));
    EXPECT_EQ(at(*g, 0, "auftrag").toString(), u("A-101")) << "the position's document";
    EXPECT_EQ(at(*g, 0, "Pos").toString(), u("002"));
    EXPECT_EQ(at(*g, 1, "auftrag").toString(), u("A-100"));
    EXPECT_EQ(at(*g, 1, "ende").toDateTime(), QDateTime(today().addDays(-59), QTime(10, 0)));
    EXPECT_DOUBLE_EQ(at(*g, 1, "stunden").toDouble(), 1.5);

    // Without the list's check box 1 the grid stays empty; a step nobody booked gives no rows.
    const std::optional<navigator::lists::DetailGrid> off = build(4, 7, false);
    // Either outcome is accepted, no grid or one that is not shown.
    EXPECT_TRUE(!off || !off->shown);
    const std::optional<navigator::lists::DetailGrid> none = build(4, 777);
    // Unlike the switched-off box, a step without bookings does give a visible grid, only without
    // rows.
    ASSERT_TRUE(none && none->shown);
    EXPECT_EQ(none->rows.rowCount(), 0);
}

TEST_P(PlanningDetail, WeekPlanRowsAndTotals) {
    db->exec(u("UPDATE auftragdetail SET adt_nmenge = 4 WHERE adt_nid = 50"));
    db->exec(u("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos) VALUES (51, 100, '001'), (52, 100, '003')"));
    db->exec(u("UPDATE auftrag SET auf_nadrid = 9 WHERE auf_nid = 101"));
    db->exec(u("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (9, 'Kunde AG')"));
    db->exec(u("INSERT INTO artikel (art_nid, art_nadtid) VALUES (70, 50)"));  // the calculation article of position 50
    // Set time 81 has two day plans below, 82 has none, so ticking entry 1 gives three rows: 91,
    // 92 and one with id 0 that carries just the set time.
    db->exec(u("INSERT INTO sollzeit (sol_nid, sol_nartid, sol_narbid, sol_nmenge, sol_nte, sol_ntr, sol_npos) "
               "VALUES (81, 70, 7, 10, 6, 30, 1), (82, 70, 8, 2, 1.5, 0, 2)"));
    // Day plan 96 has no set time and hangs on plan 95 alone. It is what entry 2 shows, since no
    // article points to its position 51.
    db->exec(u("INSERT INTO planung (pla_nid, pla_nfgrid) VALUES (90, 5), (95, 6)"));
    db->exec(u("INSERT INTO tagplan (tag_nid, tag_nplaid, tag_nsolid, tag_dfert, tag_nist, tag_lerled, tag_nperid1, tag_nperid2, "
               "tag_nperid3, tag_nperid4) VALUES (91, 90, 81, ?, 3, ?, 1, 2, 1, 2), (92, 90, 81, ?, 0, ?, 0, 0, 0, 0), "
               "(96, 95, 0, ?, 0, ?, 0, 0, 0, 0)"),
             {QDate(2024, 5, 13), false, QDate(2024, 5, 14), true, QDate(2024, 5, 13), false});
    //  tick position plan  SollMenge Einzelzeit Rüstzeit Istmenge Sollumsatz Istumsatz id
    const std::vector<std::vector<QVariant>> rows = {
        {false, qint64(50), qint64(90), 10.0, 6.0, 30.0, 3.0, 100.0, 50.0, qint64(1)},
        {false, qint64(51), qint64(95), 10.0, 6.0, 30.0, 0.0, 20.0, 0.0, qint64(2)},
        {false, qint64(52), qint64(0), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, qint64(3)},
        {false, qint64(777), qint64(90), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, qint64(4)},
    };
    struct Case {
        const char* name;
        std::vector<qint64> ticked;
        std::vector<qint64> dayPlans;
        std::vector<const char*> steps;
    };
    // Entry 3 has an existing position but no plan, so one row with id 0 remains. Entry 4 names
    // position 777, which does not exist, and gives no row at all although its plan 90 has day
    // plans.
    const std::vector<Case> cases = {
        {"set times with their day plans, one without", {1}, {91, 92, 0}, {"Sägen", "Sägen", "Bohren"}},
        {"no calculation article: the day plans without set time", {2}, {96}, {""}},
        {"neither: a single empty row", {3}, {0}, {""}},
        {"a position that points to nothing is dropped", {4}, {}, {}},
        {"nothing ticked", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<navigator::lists::DetailGrid> g = weekPlan(rows, c.ticked);
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shownColumns(*g).join(u' '),
                  u("auswahl Auftragnr Pos Kunde Menge Arbeitsschritt TE TR Fertigungsdatum gefertigt werker1 werker2 werker3"));
        // The 13 visible columns come first, so mid(13) is the hidden rest. The fourth worker is
        // among them and is not displayed.
        EXPECT_EQ(g->rows.names().mid(13).join(u' '), u("werker4 erledigt interne_id interne_arbid interne_solid interne_plaid "
                                                         "interne_aufid interne_adrid interne_fgrid interne_adtid"));
        EXPECT_EQ(ids(*g), c.dayPlans);
        // The check of the ids does not stop the test on a mismatch, so the loop is also bounded
        // by the rows that really came.
        for (std::size_t i = 0; i < c.steps.size() && i < std::size_t(g->rows.rowCount()); ++i)
            EXPECT_EQ(at(*g, int(i), "Arbeitsschritt").toString(), u(c.steps[i]));
        // Two plan rows of 10 pieces at 6 minutes with 30 minutes set-up: 3 hours, ticked or not.
        std::vector<std::string> footer;
        // The footers sum all rows of the list, which is why one expectation serves every case: 2
        // x (10 x 6 + 30) = 180 minutes are 3 hours, and 100 + 20 = 120 is the planned turnover.
        // simplified() folds runs of blanks, so the padding of the labels is not compared.
        for (int f = 0; f < 5; ++f)
            footer.push_back(g->footer[std::size_t(f)].value_or(u("<keep>")).simplified().toStdString());
        EXPECT_EQ(footer, (std::vector<std::string>{"Summen Sollzeit: 3,00 Std", "Sollmenge: 20,00 Stk", "Istmenge : 3,00 Stk",
                                                     "Sollumsatz: 120,00 €", "Istumsatz: 50,00 €"}));
    }
    const std::optional<navigator::lists::DetailGrid> g = weekPlan(rows, {1});
    ASSERT_TRUE(g && g->rows.rowCount() == 3);
    // TE is the time for the whole quantity, 10 pieces x 6 minutes = 60, and not for the 4 pieces
    // of the position. TR stays at its 30 minutes.
    const std::vector<std::pair<const char*, QVariant>> first = {
        {"auswahl", true}, {"Auftragnr", u("A-101")}, {"Pos", u("002")}, {"Kunde", u("Kunde AG")}, {"Menge", 4.0},
        {"TE", 60.0}, {"TR", 30.0}, {"Fertigungsdatum", QDate(2024, 5, 13)}, {"gefertigt", 3.0}, {"werker1", u("Meier")},
        {"werker2", u("Abel")}, {"werker3", u("Meier")}, {"werker4", u("Abel")}, {"interne_solid", qint64(81)},
        {"interne_plaid", qint64(90)}, {"interne_fgrid", qint64(5)}, {"interne_adtid", qint64(50)}};
    for (const auto& [column, value] : first)
        EXPECT_EQ(at(*g, 0, column).toString(), value.toString()) << column;
    EXPECT_EQ(g->columns.at(0).caption, QString()) << "the tick column has no header";
    ASSERT_EQ(g->rowStyles.size(), 3u);
    EXPECT_FALSE(g->rowStyles[0].struck);
    EXPECT_TRUE(g->rowStyles[1].struck) << "a done day plan";
}

TEST_P(PlanningDetail, WorkingDayBookings) {
    // Position, document and bill-of-material line get different texts and quantities, so each
    // cell expected below names its source.
    db->exec(u("UPDATE auftragdetail SET adt_ckonr = 'K-50', adt_nmenge = 4, adt_czgnr = 'Z-50', adt_cprodukt = 'Welle' WHERE adt_nid = 50"));
    // Only order 100 has a customer here. Booking 11 shows order A-101 from its position, yet
    // "Kunde AG" from the document it is booked on.
    db->exec(u("UPDATE auftrag SET auf_ckonr = 'K-100', auf_nadrid = 9, auf_cbetreff = 'Betreff 100' WHERE auf_nid = 100"));
    db->exec(u("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (9, 'Kunde AG')"));
    db->exec(u("INSERT INTO stueckliste (stu_nid, stu_nbmenge, stu_cteil) VALUES (60, 12, 'T-60')"));
    // Centre 3 appears by its number in the cost centre column, while centre 4 is used as an
    // absence and appears by its name, "Urlaub", in the absence column.
    db->exec(u("INSERT INTO kostst (kos_nid, kos_nr, kos_cbez) VALUES (3, 'KS1', 'Dreherei'), (4, 'U', 'Urlaub')"));
    db->exec(u("INSERT INTO lohnart (loh_nid, loh_nsatz, loh_ckbez) VALUES (2, 1.25, 'Normal')"));
    //         id kind doc  pos line centre absence wage step from to
    dayBooking(11, 2, 100, 50, 0, 3, 0, 2, 7, 7, 9);  // the position's values before the document's
    dayBooking(12, 9, 0, 0, 0, 0, 4, 0, 0, 6, 14);    // vacation
    dayBooking(13, 7, 0, 0, 0, 0, 0, 0, 0, 5, 5);     // come
    dayBooking(14, 8, 0, 0, 0, 0, 0, 0, 0, 15, 15);   // go
    dayBooking(15, 1, 100, 0, 60, 0, 0, 0, 0, 10, 11);  // the booked bill-of-material line
    dayBooking(16, 2, 100, 50, 0, 3, 0, 2, 7, 12, 13, 31);  // another day

    const std::optional<navigator::lists::DetailGrid> g = build(26, 30);
    ASSERT_TRUE(g && g->shown);
    EXPECT_EQ(shownColumns(*g).join(u' '),
              u("kostenstelle auftrag kommission pos menge zgnr kunde arbeitsschritt von bis stunden faktor pause lohnart fehlzeit betreff"));
    EXPECT_EQ(g->rows.names().last(), u("ist_nid"));
    // The begins are 6, 7 and 10 o'clock, opposed to the ids for 11 and 12. Booking 16 equals
    // booking 11 in all but its times and day 31, so the working day alone excludes it.
    EXPECT_EQ(ids(*g), (std::vector<qint64>{12, 11, 15})) << "by begin; come and go left out";
    const std::vector<const char*> rows = {
        "||||||||06:00:00|14:00:00|8|0|0||Urlaub|",
        "KS1|A-101|K-50|002|4|Z-50|Kunde AG|SÄ|07:00:00|09:30:00|2.5|1.25|0.25|Normal||Welle",
        "|A-100|K-100||12|T-60|Kunde AG||10:00:00|11:00:00|1|0|0|||Betreff 100",
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        QStringList cells;
        // Cells without a value become empty text, while factor and break of a booking that has
        // none read 0.
        for (int c = 0; c < int(g->columns.size()); ++c)
            cells << g->rows.value(int(i), c).toString().trimmed();
        EXPECT_EQ(cells.join(u'|').toStdString(), std::string(rows[i]));
    }
}

TEST_P(PlanningDetail, ThePersonsBookingsOfTheDayPerDocument) {
    // Stores the end only, no begin or hours; the block has to manage with ist_ddatum.
    const auto add = [&](qint64 id, qint64 person, int kind, qint64 doc, int daysAgo, int hour) {
        db->exec(u("INSERT INTO istzeit (ist_nid, ist_nperid, ist_nart, ist_naufid, ist_ddatum) VALUES (?, ?, ?, ?, ?)"),
                 {id, person, kind, doc, QDateTime(today().addDays(-daysAgo), QTime(hour, 0))});
    };
    // For each document the latest work booking decides: A-100 has 09:00 and 11:00, so kind 2 at
    // 11:00 gives "Beendet". If the come booking counted, the time would be 13:00, and with the
    // other person's it would be 15:00.
    add(21, 1, 1, 100, 0, 9);
    add(22, 1, 2, 100, 0, 11);  // recorded last on A-100
    add(23, 1, 3, 101, 0, 8);
    add(24, 1, 2, 101, 1, 12);  // the day before
    add(25, 1, 7, 100, 0, 13);  // come: no work booking
    add(26, 1, 2, 0, 0, 14);    // on no document
    add(27, 2, 2, 100, 0, 15);  // someone else
    struct Case {
        int type;
        int subtype;
        std::vector<const char*> rows;
    };
    const std::vector<Case> cases = {
        {508, 0, {"A-100|Meier|Beendet|11:00|100", "A-101|Meier|Unterbrochen|08:00|101"}},
        {-908, 0, {"A-100|Meier|Beendet|11:00|100", "A-101|Meier|Unterbrochen|08:00|101"}},
        {508, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.subtype);
        // Has to be set before build, which copies it into the request.
        subtype = c.subtype;
        const std::optional<navigator::lists::DetailGrid> g = build(c.type, 1);
        if (c.subtype != 0) {
            EXPECT_TRUE(!g || !g->shown) << "a picker with a sub-type shows nothing";
            continue;
        }
        ASSERT_TRUE(g && g->shown);
        EXPECT_EQ(shownColumns(*g).join(u' '), u("Projekt NAME STATUS Datum"));
        ASSERT_EQ(g->rows.rowCount(), int(c.rows.size()));
        for (int i = 0; i < g->rows.rowCount(); ++i) {
            // The last part is the row's id, which is the order's number here and not that of the
            // booking.
            const QString cells = QStringList{at(*g, i, "Projekt").toString(), at(*g, i, "NAME").toString(), at(*g, i, "STATUS").toString(),
                                              at(*g, i, "Datum").toDateTime().toString(u("HH:mm")), QString::number(g->rows.id(i))}
                                      .join(u'|');
            EXPECT_EQ(cells.toStdString(), std::string(c.rows[std::size_t(i)]));
        }
    }
}

TEST_P(PlanningDetail, SetTimesInHours) {
    std::optional<navigator::lists::DetailGrid> g = build(9501, 5);
    ASSERT_TRUE(g && g->shown);
    EXPECT_EQ(shownColumns(*g).join(u' '), u("Menge Arbeitsschritt TE TR"));
    EXPECT_EQ(g->rows.names().last(), u("sol_nid"));
    // Quantities are 2 and 10, so the order is numeric; sorted as text, "10" would come before
    // "2".
    EXPECT_EQ(ids(*g), (std::vector<qint64>{2, 1})) << "by quantity; a set time without work step left out";
    struct Row {
        const char* step;
        double te, tr;
    };
    // Minutes divided by 60 and rounded to two places: 90 gives 1.5, 30 gives 0.5 and 10 gives
    // 0.17. The quantity is not multiplied in, unlike TE in the week plan: set time 1 has 10
    // pieces and still shows 1.5.
    const std::vector<Row> rows = {{"Bohren", 0.17, 0.0}, {"Sägen", 1.5, 0.5}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at(*g, int(i), "Arbeitsschritt").toString(), u(rows[i].step));
        // The comparison allows only a tiny floating-point difference, so an unrounded 0.1667
        // would fail.
        EXPECT_DOUBLE_EQ(at(*g, int(i), "TE").toDouble(), rows[i].te) << "10 minutes are 0.17 hours";
        EXPECT_DOUBLE_EQ(at(*g, int(i), "TR").toDouble(), rows[i].tr);
    }
    g = build(9501, 777);
    ASSERT_TRUE(g && g->shown);
    EXPECT_EQ(g->rows.rowCount(), 0) << "an order that points to nothing";
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanningDetail, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
