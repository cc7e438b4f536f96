// The article, accounting and turnover lists and the absence calendar on a new tenant of the
// program: each navigator node's list runs on the full schema, and the calendar colours its
// days through the absence lookup the program registers.
#include "tests/app/program/ProgramTenant.h"

#include "frame/nav/MenuBaum.h"
#include "time/Abwesenheit.h"
#include "navigator/lists/AbsenceGrid.h"
#include "navigator/lists/ListBuild.h"

#include <set>

namespace mivo::test {
namespace {

class StatisticsListsCallersTest : public ProgramTenant {};

TEST_P(StatisticsListsCallersTest, EveryNodeListsOnTheProgramsTenant) {
    const nav::MenuBaumLoad load = nav::readMenuBaum(QStringLiteral(MIVO_SOURCE_DIR "/menu/menubaum.csv"));
    const std::set<int> wanted{-66, -68, -69, 1066, -1013, -3013, -2013, 64, -2002, -1002, 1062, 2062, 2063, -3001, -3002, -3003};
    std::set<int> found;
    for (const nav::MenuBaumRow& row : load.rows) {
        if (!wanted.count(row.nstatus))
            continue;
        SCOPED_TRACE(row.key.toStdString());
        found.insert(row.nstatus);
        navigator::lists::ListRequest r;
        r.db = db.get();
        r.typeCode = row.nstatus;
        r.nodeKey = row.key;
        r.registryKey = row.key;
        r.table = row.table;
        r.idField = row.katfield;
        r.registryFilter = row.filter;
        r.date = QDate(2024, 5, 15);
        r.settings[QStringLiteral("freieslager")] = QStringLiteral("1");
        const navigator::lists::BuiltList built = navigator::lists::buildList(r, navigator::lists::FolderSet::read(*db));
        EXPECT_NO_THROW(navigator::lists::ResultSet::fetch(*db, built.query->render(), built.query->resultKinds()));
    }
    EXPECT_EQ(found, wanted);
}

TEST_P(StatisticsListsCallersTest, CalendarColoursThroughTheProgramsAbsenceLookup) {
    db->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname) VALUES (901, 'Kalender Test')"));
    const navigator::lists::AbsenceGrid year = navigator::lists::absenceGrid(*db, 901, QDate(2024, 6, 1));
    EXPECT_TRUE(year.notice.isEmpty());
    ASSERT_EQ(year.rows.rowCount(), 12);
    // 1 June 2024 is a Saturday, 3 June a Monday.
    EXPECT_EQ(year.rows.value(5, year.rows.column(QStringLiteral("i01"))).toLongLong(), qint64(time::kFarbeWochenende));
    EXPECT_EQ(year.rows.value(5, year.rows.column(QStringLiteral("i03"))).toLongLong(), qint64(time::kFarbeNeutral));
    EXPECT_EQ(year.rows.value(5, year.rows.column(QStringLiteral("i31"))).toLongLong(), 0) << "June has 30 days";
}

INSTANTIATE_TEST_SUITE_P(Engines, StatisticsListsCallersTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
