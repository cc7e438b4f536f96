// Production dates per work step, backwards from the delivery date with each step's buffer.
#include "production/weekplan/Fertigungstermine.h"
#include "sales/positions/editor/PositionDienste.h"
#include "tests/production/weekplan/WochenplanTenant.h"

namespace mivo::test {
namespace {

// Checks how work steps get their dates: counted back in working days from the delivery date, with
// a step starting from the date of the one after it. The parameterised test goes through the hook
// that SetUp registers and reads the dates back after a commit. The plain test covers the day
// counting without a database.
class Fertigungstermine : public WochenplanTenant {};

TEST_P(Fertigungstermine, StepsGetTheirDatesBackwardsWithBuffers) {
    struct Fall {
        const char* name;
        bool feiertag;  // Wednesday 12 March 2025 a holiday
        QDate erster, zweiter, dritter;
    };
    // 14 March less 0 is the 14th, less 1 the 13th, less 2 the 11th; with the 12th free the last
    // one moves to the 10th. The holiday row stays in the database, so its case must run last.
    for (const Fall& f : {Fall{"ohne Feiertag", false, QDate(2025, 3, 11), QDate(2025, 3, 13), QDate(2025, 3, 14)},
                          Fall{"Feiertag", true, QDate(2025, 3, 10), QDate(2025, 3, 13), QDate(2025, 3, 14)}}) {
        SCOPED_TRACE(f.name);
        if (f.feiertag)
            insert("feiertag", "fei_nid", {{s("fei_ddate"), QDate(2025, 3, 12)}});
        const qint64 adt = pos(auftrag(), "1");
        const qint64 art = insert("artikel", "art_nid", {{s("art_nadtid"), adt}});
        const auto step = [&](int npos, int puffer) {
            return insert("sollzeit", "sol_nid", {{s("sol_nartid"), art}, {s("sol_npos"), npos}, {s("sol_npuffer"), puffer}});
        };
        // Inserted as 1, 3, 2, so key order cannot stand in for sol_npos.
        const qint64 erster = step(1, 2), dritter = step(3, 0), zweiter = step(2, 1);
        auto ses = session();
        // Through the registered hook, as the position editor calls it; the dates are saved with it.
        ASSERT_TRUE(sales::positionDienste().soldfertBerechnen);
        sales::positionDienste().soldfertBerechnen(*ses, adt, QDate(2025, 3, 14));
        // Until commitAll the new date is held by the session and the table shows none.
        EXPECT_FALSE(datum("sollzeit", "sol_dfert", "sol_nid", dritter).isValid());
        ses->commitAll();
        EXPECT_EQ(datum("sollzeit", "sol_dfert", "sol_nid", dritter), f.dritter);
        EXPECT_EQ(datum("sollzeit", "sol_dfert", "sol_nid", zweiter), f.zweiter);
        EXPECT_EQ(datum("sollzeit", "sol_dfert", "sol_nid", erster), f.erster);
    }
}

TEST(Werktage, BackwardsOverWeekendsAndHolidays) {
    using production::weekplan::werktageZurueck;
    EXPECT_EQ(werktageZurueck(QDate(2025, 3, 10), 1, {}), QDate(2025, 3, 7));  // Monday -> Friday
    EXPECT_EQ(werktageZurueck(QDate(2025, 3, 10), 0, {}), QDate(2025, 3, 10));
    // Friday is off, so one day back is Thursday the 6th and two are Wednesday the 5th.
    EXPECT_EQ(werktageZurueck(QDate(2025, 3, 10), 2, {QDate(2025, 3, 7)}), QDate(2025, 3, 5));
}

INSTANTIATE_TEST_SUITE_P(Engines, Fertigungstermine, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
