// Default rows of the assembly tables and the week keys of the day plan.
#include "tests/schema/AreaMigrationFixture.h"

#include "schema/UpdateRun.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace mivo::test {
namespace {

class PlanningMigrationTest : public AreaMigrationTest {
protected:
    QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q = db().exec(sql);
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString()).arg(q.value(2).toDouble());
        return out;
    }
};

TEST_P(PlanningMigrationTest, FitterKindsAndSurchargesAreSeededOnlyWhenTheTablesAreCreated) {
    const auto registry = [&](const QString& hash) {
        return schema::Registry({spec(QStringLiteral("montageart")), spec(QStringLiteral("montagezuschlag"))}, hash);
    };
    const QString kinds = QStringLiteral("SELECT \"mar_nid\", \"mar_cbez\", \"mar_nsatz\" FROM \"montageart\" ORDER BY 1");
    const QString surcharges = QStringLiteral("SELECT \"mzu_nid\", \"mzu_cbez\", \"mzu_nwert\" FROM \"montagezuschlag\" ORDER BY 1");
    const QStringList expectedKinds{QStringLiteral("1 O-Monteur 0"), QStringLiteral("2 Monteur 0"), QStringLiteral("3 Azubi 0")};
    const QStringList expectedSurcharges{QStringLiteral("1 50% 150"), QStringLiteral("2 25% 125"), QStringLiteral("3 Normal 100"),
                                         QStringLiteral("4 Nacht 10")};

    ASSERT_TRUE(schema::UpdateRun(db(), registry(QStringLiteral("a"))).run().ok());
    EXPECT_EQ(rows(kinds), expectedKinds);
    EXPECT_EQ(rows(surcharges), expectedSurcharges);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT \"mar_ntyp\" FROM \"montageart\" WHERE \"mar_nid\" = 3")).toInt(), 0);

    ASSERT_TRUE(schema::UpdateRun(db(), registry(QStringLiteral("b"))).run().ok());
    EXPECT_EQ(rows(kinds), expectedKinds);
    EXPECT_EQ(rows(surcharges), expectedSurcharges);

    // An existing table gets no rows, even when it is empty.
    db().exec(QStringLiteral("DELETE FROM \"montagezuschlag\""));
    ASSERT_TRUE(schema::UpdateRun(db(), registry(QStringLiteral("c"))).run().ok());
    EXPECT_TRUE(rows(surcharges).isEmpty());
}

TEST_P(PlanningMigrationTest, DayPlanWeekIsKeyedWithItsIsoWeekYear) {
    createTable(QStringLiteral("tagplan"));
    struct Case {
        const char* date;
        int week;
        int weekYear;
    };
    const std::vector<Case> cases = {
        {"2024-12-30", 1, 2025},   // Monday of the week that holds 2 January 2025
        {"2021-01-01", 53, 2020},  // a Friday: still the last week of 2020
        {"2021-01-03", 53, 2020},  // the Sunday of that week
        {"2021-01-04", 1, 2021},
        {"2026-01-01", 1, 2026},   // a Thursday opens week 1
        {"2027-01-01", 53, 2026},
        {"2025-06-18", 25, 2025},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("tagplan"),
               {{"tag_nid", qint64(i + 1)}, {"tag_dfert", QDate::fromString(QString::fromLatin1(cases[i].date), Qt::ISODate)}});

    // The keys exactly as the declared indexes compute them.
    const schema::TableSpec& t = spec(QStringLiteral("tagplan"));
    const schema::IndexSpec* week = t.index(QStringLiteral("nkw"));
    const schema::IndexSpec* year = t.index(QStringLiteral("njahr"));
    ASSERT_TRUE(week && year);
    ASSERT_EQ(week->terms.size(), 1u);
    ASSERT_EQ(year->terms.size(), 1u);
    QSqlQuery q = db().exec(QStringLiteral("SELECT %1, %2 FROM \"tagplan\" ORDER BY \"tag_nid\"")
                                .arg(schema::ddl::indexTerm(engine(), t, week->terms[0]),
                                     schema::ddl::indexTerm(engine(), t, year->terms[0])));
    for (const Case& c : cases) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.week) << c.date;
        EXPECT_EQ(q.value(1).toInt(), c.weekYear) << c.date;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PlanningMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
