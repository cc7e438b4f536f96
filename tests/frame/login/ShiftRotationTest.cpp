#include "frame/login/ShiftRotation.h"
#include "tests/frame/login/TestTenant.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;
using test::TestTenant;

namespace {

class ShiftRotationTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override { tenant = &TestTenant::forEngine(GetParam()); }
    db::Database& db() { return tenant->db(); }
    void model(int changeDay) {
        db().exec(QStringLiteral("INSERT INTO arbeitszeit (aze_nid, aze_nschwechsel) VALUES (?, ?)"),
                  {db().nextId(QStringLiteral("arbeitszeit"), QStringLiteral("aze_nid")), changeDay});
    }
    qint64 person(int shift, int week, int m1, int m2, int m3) {
        return tenant->addPerson(QStringLiteral("p%1").arg(++n),
                                 {}, QStringLiteral("per_nschicht = ?, per_nkw = ?, per_nazeid1 = ?, per_nazeid2 = ?, per_nazeid3 = ?"),
                                 {shift, week, m1, m2, m3});
    }
    QVariantList personState(qint64 id) {
        QSqlQuery q = db().exec(QStringLiteral("SELECT per_nschicht, per_nkw FROM person WHERE per_nid = ?"), {id});
        q.next();
        return {q.value(0).toInt(), q.value(1).toInt()};
    }
    QVariantList shiftRows(qint64 id) {
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT sch_nkw, sch_njahr, sch_nschicht, sch_nazeid FROM schicht WHERE sch_nperid = ?"), {id});
        QVariantList rows;
        while (q.next())
            rows << QVariant(QVariantList{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
        return rows;
    }
    TestTenant* tenant = nullptr;
    int n = 0;
};

TEST(NextShift, StepsToTheFirstShiftWithAModel) {
    struct Case {
        int current;
        int models[3];
        int next;
    } cases[] = {
        {1, {10, 20, 30}, 2}, {3, {10, 20, 30}, 1}, {3, {0, 20, 0}, 2},
        {2, {0, 0, 0}, 2},    {1, {10, 0, 0}, 1},   {5, {0, 0, 30}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextShift(c.current, c.models), c.next) << c.current;
}

TEST_P(ShiftRotationTest, WeekendChangeDayRotatesOnMondayOnceAWeek) {
    model(6);
    const QDate monday(2026, 12, 21);  // ISO week 52
    const qint64 rotating = person(1, 51, 10, 20, 30);
    const qint64 notRotating = person(2, 0, 10, 20, 30);
    const qint64 noModels = person(2, 50, 0, 0, 0);
    const qint64 skipsOne = person(3, 51, 0, 20, 0);
    EXPECT_EQ(rotateShifts(db(), monday).rotated, 3);
    EXPECT_EQ(personState(rotating), (QVariantList{2, 52}));
    EXPECT_EQ(personState(notRotating), (QVariantList{2, 0}));
    EXPECT_EQ(personState(noModels), (QVariantList{2, 52}));
    EXPECT_EQ(personState(skipsOne), (QVariantList{2, 52}));
    EXPECT_EQ(shiftRows(rotating), (QVariantList{QVariant(QVariantList{52, 2026, 2, 20})}));
    EXPECT_EQ(shiftRows(noModels), (QVariantList{QVariant(QVariantList{52, 2026, 2, 0})}));
    EXPECT_TRUE(shiftRows(notRotating).isEmpty());

    // A second start in the same week, even from a second workstation, changes nothing.
    auto second = tenant->connect();
    EXPECT_EQ(rotateShifts(*second, monday.addDays(2)).rotated, 0);
    EXPECT_EQ(personState(rotating), (QVariantList{2, 52}));
    EXPECT_EQ(shiftRows(rotating).size(), 1);
}

TEST_P(ShiftRotationTest, MidweekChangeDayWaitsForItsDay) {
    model(3);
    const qint64 p = person(1, 10, 10, 20, 30);
    EXPECT_FALSE(rotateShifts(db(), QDate(2026, 12, 21)).due);  // Monday
    EXPECT_FALSE(rotateShifts(db(), QDate(2026, 12, 22)).due);  // Tuesday
    EXPECT_EQ(personState(p), (QVariantList{1, 10}));
    const ShiftRotationResult r = rotateShifts(db(), QDate(2026, 12, 23));
    EXPECT_TRUE(r.due);
    EXPECT_EQ(r.rotated, 1);
}

TEST_P(ShiftRotationTest, ThirtiethOfDecemberInWeekOneBelongsToTheNextWeekYear) {
    model(1);
    const qint64 p = person(1, 52, 10, 20, 30);
    // An earlier year's week-1 row must not be mistaken for this one.
    db().exec(QStringLiteral("INSERT INTO schicht (sch_nid, sch_nperid, sch_nkw, sch_njahr, sch_nschicht) VALUES (?, ?, 1, 2024, 3)"),
              {db().nextId(QStringLiteral("schicht"), QStringLiteral("sch_nid")), p});
    EXPECT_EQ(rotateShifts(db(), QDate(2024, 12, 30)).rotated, 1);  // Monday of ISO week 1 of 2025
    EXPECT_EQ(personState(p), (QVariantList{2, 1}));
    const QVariantList rows = shiftRows(p);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.contains(QVariant(QVariantList{1, 2025, 2, 20})));
    EXPECT_TRUE(rows.contains(QVariant(QVariantList{1, 2024, 3, 0})));
}

TEST_P(ShiftRotationTest, TheSameWeekNumberOfAnotherYearIsNoRotationOfThisWeek) {
    model(1);
    struct Case {
        const char* name;
        int shift;
        int week, weekYear;  // the last rotation, with its shift row
        QDate start;
        int rotated;
        QVariantList state;
        QVariantList newRow;  // the row of the start's week, empty when none is written
    } cases[] = {
        {"week 1 a year ago", 1, 1, 2026, QDate(2027, 1, 4), 1, {2, 1}, {1, 2027, 2, 20}},
        {"1 January still in week 53", 2, 53, 2026, QDate(2027, 1, 1), 0, {2, 53}, {}},
        {"week 53 to week 1", 2, 53, 2026, QDate(2027, 1, 4), 1, {3, 1}, {1, 2027, 3, 30}},
        {"29 December in week 1", 3, 52, 2025, QDate(2025, 12, 29), 1, {1, 1}, {1, 2026, 1, 10}},
    };
    for (const Case& c : cases) {
        // Only this case's person rotates.
        db().exec(QStringLiteral("UPDATE person SET per_nschicht = 0"));
        const qint64 p = person(c.shift, c.week, 10, 20, 30);
        db().exec(QStringLiteral("INSERT INTO schicht (sch_nid, sch_nperid, sch_nkw, sch_njahr, sch_nschicht, sch_nazeid) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {db().nextId(QStringLiteral("schicht"), QStringLiteral("sch_nid")), p, c.week, c.weekYear, c.shift,
                   c.shift * 10});
        EXPECT_EQ(rotateShifts(db(), c.start).rotated, c.rotated) << c.name;
        EXPECT_EQ(personState(p), c.state) << c.name;
        const QVariantList rows = shiftRows(p);
        EXPECT_EQ(rows.size(), c.newRow.isEmpty() ? 1 : 2) << c.name;
        if (!c.newRow.isEmpty()) {
            EXPECT_TRUE(rows.contains(QVariant(c.newRow))) << c.name;
        }
        // A second start in the same week leaves the person as it is.
        EXPECT_EQ(rotateShifts(db(), c.start.addDays(1)).rotated, 0) << c.name;
        EXPECT_EQ(personState(p), c.state) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ShiftRotationTest, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
