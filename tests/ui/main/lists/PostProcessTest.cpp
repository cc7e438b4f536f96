#include "ui/main/lists/PostProcess.h"

#include "tests/ui/main/lists/ListFixture.h"

#include <gtest/gtest.h>

namespace mivo::lists {
namespace {

ResultSet turnover(const std::vector<std::tuple<const char*, int, double>>& rows) {
    ResultSet set({QStringLiteral("kunde"), QStringLiteral("jahr"), QStringLiteral("umsatz"), QStringLiteral("rang"),
                   QStringLiteral("tendenz")},
                  {ColumnKind::Text, ColumnKind::Integer, ColumnKind::Number, ColumnKind::Text, ColumnKind::Text}, -1);
    std::vector<std::vector<QVariant>> cells;
    for (const auto& [who, year, amount] : rows)
        cells.push_back({QString::fromUtf8(who), year, amount, QString(), QString()});
    set.setRows(std::move(cells));
    return set;
}

TEST(PostProcessTest, RanksAndTendencies) {
    ResultSet rows = turnover({{"Alpha", 2023, 900}, {"Beta", 2023, 800}, {"Gamma", 2023, 700},
                               {"Gamma", 2024, 990}, {"Beta", 2024, 500}, {"Neu", 2024, 400}, {"Alpha", 2024, 100}});
    postProcess(rows, {.typeCode = -1013, .year = 2024});
    struct Expect {
        const char* who;
        const char* rang;
        const char* tendenz;
    };
    const std::vector<Expect> cases = {
        {"Gamma", "   1 (3)", "+"},  // third last year, first now
        {"Beta", "   2 (2)", "="},
        {"Neu", "   3 (0)", "+"},    // new this year
        {"Alpha", "   4 (1)", "-"},
    };
    for (const Expect& e : cases) {
        bool found = false;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, 0).toString() == QLatin1String(e.who) && rows.value(r, 1).toInt() == 2024) {
                found = true;
                EXPECT_EQ(rows.value(r, 3).toString(), QLatin1String(e.rang)) << e.who;
                EXPECT_EQ(rows.value(r, 4).toString(), QLatin1String(e.tendenz)) << e.who;
            }
        EXPECT_TRUE(found) << e.who;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, 1).toInt() == 2023)
            EXPECT_TRUE(rows.value(r, 3).toString().isEmpty()) << "last year's rows keep no place";

    ResultSet current = turnover({{"Alpha", 2023, 900}, {"Alpha", 2024, 100}});
    postProcess(current, {.typeCode = -1013, .year = 2024, .onlyCurrentYear = true});
    EXPECT_EQ(current.rowCount(), 1);

    ResultSet noTurnover({QStringLiteral("kunde"), QStringLiteral("jahr"), QStringLiteral("rang"), QStringLiteral("tendenz")},
                         {ColumnKind::Text, ColumnKind::Integer, ColumnKind::Text, ColumnKind::Text}, -1);
    noTurnover.setRows({{QStringLiteral("Alpha"), 2024, QString(), QString()}});
    postProcess(noTurnover, {.typeCode = -1013, .year = 2024});
    EXPECT_TRUE(noTurnover.value(0, 2).toString().isEmpty()) << "without umsatz the list is not ranked";
}

ResultSet personDays(const std::vector<int>& days) {
    ResultSet set({QStringLiteral("azi_ddatum"), QStringLiteral("Tag"), QStringLiteral("Ist"), QStringLiteral("interne_id")},
                  {ColumnKind::Date, ColumnKind::Text, ColumnKind::Number, ColumnKind::Integer}, 3);
    std::vector<std::vector<QVariant>> cells;
    for (int d : days)
        cells.push_back({QDate(2024, 4, d), QStringLiteral("x"), 8.0, qint64(1000 + d)});
    set.setRows(std::move(cells));
    return set;
}

TEST(PostProcessTest, DaysOfAPersonsMonth) {
    std::vector<int> recorded;
    for (int d = 1; d <= 30; ++d)
        if (d > 2 && d % 5 != 0 && d % 7 != 0)
            recorded.push_back(d);
    ASSERT_EQ(recorded.size(), 18u);
    const QString monthNode = QStringLiteral("azi_ddatum>={^2024-04-01} and azi_ddatum<={^2024-04-30}");
    ResultSet rows = personDays(recorded);
    postProcess(rows, {.typeCode = 26, .nodeFilter = monthNode});
    ASSERT_EQ(rows.rowCount(), 30);
    int added = 0;
    for (int r = 0; r < 30; ++r) {
        EXPECT_EQ(rows.value(r, 0).toDate(), QDate(2024, 4, r + 1)) << "in date order";
        if (rows.id(r) < 0) {
            ++added;
            EXPECT_EQ(rows.id(r), -(r + 1));
        }
    }
    EXPECT_EQ(added, 12);
    EXPECT_EQ(rows.value(4, 1).toString(), QStringLiteral("Freitag")) << "5 April 2024";
    EXPECT_EQ(rows.value(2, 2).toDouble(), 8.0) << "day records keep their values";
    EXPECT_EQ(rows.id(2), 1003);

    ResultSet between = personDays({});
    postProcess(between, {.typeCode = 26, .nodeFilter = QStringLiteral("between(azi_ddatum, {^2024-02-27}, {^2024-03-01})")});
    EXPECT_EQ(between.rowCount(), 4) << "a period over the leap day";

    ResultSet none = personDays({1, 2});
    postProcess(none, {.typeCode = 26});
    EXPECT_EQ(none.rowCount(), 0) << "without a period no days";
}

TEST(PostProcessTest, AgesAndStatusTexts) {
    struct Case {
        QDate from, today;
        int years;
    };
    const std::vector<Case> cases = {
        {QDate(2000, 2, 29), QDate(2023, 2, 28), 22},
        {QDate(2000, 2, 29), QDate(2023, 3, 1), 23},
        {QDate(1990, 6, 15), QDate(2024, 6, 15), 34},
        {QDate(1990, 6, 16), QDate(2024, 6, 15), 33},
        {QDate(), QDate(2024, 6, 15), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeYears(c.from, c.today), c.years) << c.from.toString().toStdString() << " " << c.today.toString().toStdString();

    ResultSet plans({QStringLiteral("Nr"), QStringLiteral("intern_status")}, {ColumnKind::Text, ColumnKind::Integer}, -1);
    plans.setRows({{QStringLiteral("a"), QVariant()}, {QStringLiteral("b"), 5}, {QStringLiteral("c"), 9}});
    postProcess(plans, {.typeCode = 40});
    const int status = plans.column(QStringLiteral("Status"));
    ASSERT_GE(status, 0);
    EXPECT_EQ(plans.value(0, status).toString(), QStringLiteral("Nicht begonnen"));
    EXPECT_EQ(plans.value(1, status).toString(), QStringLiteral("QS i.O."));
    EXPECT_EQ(plans.value(2, status).toString(), QStringLiteral("Nicht begonnen"));
}

// An invoice with cost lines of two cost centres shows in each centre's folder only its share.
class CostCentreTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(CostCentreTest, EachFolderShowsItsShare) {
    test::ListTenant t(GetParam());
    test::createSchemaTables(*t.db, {"materf", "kostst"});
    t.insert(QStringLiteral("umsatzsteuer"), {{"ums_nid", 3}, {"ums_nsatz", 19}});
    t.insert(QStringLiteral("kostst"), {{"kos_nid", 1}, {"kos_nr", "100"}});
    t.insert(QStringLiteral("kostst"), {{"kos_nid", 2}, {"kos_nr", "200"}});
    t.insert(QStringLiteral("kategorien"), {{"kat_nid", 10}, {"kat_nkosid", 1}});
    t.insert(QStringLiteral("kategorien"), {{"kat_nid", 20}, {"kat_nkosid", 2}});
    t.insert(QStringLiteral("kategorien"), {{"kat_nid", 30}, {"kat_nkosid", 0}});
    t.insert(QStringLiteral("materf"), {{"maf_nid", 1}, {"maf_nergid", 5}, {"maf_ckostst", "100 "}, {"maf_nmenge", 2}, {"maf_npreis", 10.5}});
    t.insert(QStringLiteral("materf"), {{"maf_nid", 2}, {"maf_nergid", 5}, {"maf_ckostst", "200"}, {"maf_nmenge", 1}, {"maf_npreis", 33.33}});
    t.insert(QStringLiteral("materf"), {{"maf_nid", 3}, {"maf_nergid", 6}, {"maf_ckostst", "200"}, {"maf_nmenge", 1}, {"maf_npreis", 5}});
    const auto invoices = [] {
        ResultSet rows({QStringLiteral("erg_nrgnetto"), QStringLiteral("erg_nmwst"), QStringLiteral("erg_nrgbrutto"),
                        QStringLiteral("intern_nust"), QStringLiteral("interne_id")},
                       {ColumnKind::Number, ColumnKind::Number, ColumnKind::Number, ColumnKind::Integer, ColumnKind::Integer}, 4);
        rows.setRows({{54.33, 10.32, 64.65, 3, 5}, {5.0, 0.95, 5.95, 3, 6}});
        return rows;
    };
    struct Case {
        qint64 folder;
        QVariant net5, vat5, gross5, net6;
    };
    const std::vector<Case> cases = {
        {10, 21.0, 3.99, 24.99, QVariant()},
        {20, 33.33, 6.33, 39.66, 5.0},
        {30, 54.33, 10.32, 64.65, 5.0},  // no cost centre: the amounts as read
    };
    for (const Case& c : cases) {
        ResultSet rows = invoices();
        PostProcessInput in{.typeCode = 32, .db = t.db.get(), .costCentre = folderCostCentre(*t.db, c.folder)};
        postProcess(rows, in);
        EXPECT_EQ(rows.value(0, 0), c.net5) << c.folder;
        EXPECT_EQ(rows.value(0, 1), c.vat5) << c.folder;
        EXPECT_EQ(rows.value(0, 2), c.gross5) << c.folder;
        EXPECT_EQ(rows.value(1, 0), c.net6) << c.folder;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CostCentreTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::lists
