#include "navigator/lists/PostProcess.h"

#include "tests/navigator/lists/ListFixture.h"

#include <gtest/gtest.h>

namespace mivo::navigator::lists {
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
        if (rows.value(r, 1).toInt() == 2023) {
            EXPECT_TRUE(rows.value(r, 3).toString().isEmpty()) << "last year's rows keep no place";
        }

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
}  // namespace mivo::navigator::lists

namespace mivo::navigator::lists {
namespace {

// The monthly list ranks the list date's month against the month before (across a year's end)
// and keeps only that month, highest turnover first.
TEST(PostProcessTest, MonthlyRanksAgainstThePreviousMonth) {
    ResultSet rows({QStringLiteral("kunde"), QStringLiteral("jahr"), QStringLiteral("monat"), QStringLiteral("umsatz"),
                    QStringLiteral("rang"), QStringLiteral("tendenz")},
                   {ColumnKind::Text, ColumnKind::Integer, ColumnKind::Integer, ColumnKind::Number, ColumnKind::Text, ColumnKind::Text},
                   -1);
    rows.setRows({{QStringLiteral("Alpha"), 2023, 12, 900.0, QString(), QString()},
                  {QStringLiteral("Beta"), 2023, 12, 800.0, QString(), QString()},
                  {QStringLiteral("Gamma"), 2023, 12, 700.0, QString(), QString()},
                  {QStringLiteral("Alpha"), 2023, 1, 5000.0, QString(), QString()},  // last year's January counts for nothing
                  {QStringLiteral("Beta"), 2024, 1, 500.0, QString(), QString()},
                  {QStringLiteral("Gamma"), 2024, 1, 990.0, QString(), QString()},
                  {QStringLiteral("Neu"), 2024, 1, 400.0, QString(), QString()},
                  {QStringLiteral("Alpha"), 2024, 1, 100.0, QString(), QString()},
                  {QStringLiteral("Beta"), 2024, 2, 9999.0, QString(), QString()}});
    postProcess(rows, {.typeCode = -3013, .year = 2024, .listDate = QDate(2024, 1, 20)});
    const std::vector<std::tuple<const char*, const char*, const char*>> expected = {
        {"Gamma", "   1 (3)", "+"}, {"Beta", "   2 (2)", "="}, {"Neu", "   3 (0)", "+"}, {"Alpha", "   4 (1)", "-"}};
    ASSERT_EQ(rows.rowCount(), int(expected.size()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto& [who, rang, tendenz] = expected[std::size_t(r)];
        EXPECT_EQ(rows.value(r, 0).toString(), QLatin1String(who)) << r;
        EXPECT_EQ(rows.value(r, 4).toString(), QLatin1String(rang)) << who;
        EXPECT_EQ(rows.value(r, 5).toString(), QLatin1String(tendenz)) << who;
    }
}

// Purchase orders become one row per year and supplier: the volume of the live positions less
// the order's discount, cancelled and deleted positions left out, an order without any dropped;
// then ranked against the year before.
class PurchaseVolumeTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(PurchaseVolumeTest, OrdersCondenseToSuppliersAndRank) {
    test::ListTenant t(GetParam());
    test::createSchemaTables(*t.db, {"bestell", "bestelldetails"});
    struct Order {
        qint64 id;
        double discount;
    };
    for (const Order& o : std::vector<Order>{{1, 10}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})
        t.insert(QStringLiteral("bestell"), {{"bes_nid", o.id}, {"bes_nrab", o.discount}});
    struct Line {
        qint64 id, order;
        double quantity, price;
        bool cancelled;
        bool deleted;
    };
    for (const Line& l : std::vector<Line>{{1, 1, 3, 33.33, false, false},   // 99.99 less 10 % = 89.991
                                          {2, 1, 1, 1000, true, false},      // cancelled
                                          {3, 2, 2, 5, false, false},
                                          {4, 3, 1, 50, false, false},
                                          {5, 4, 1, 70, false, true},        // deleted: order 4 has none left
                                          {6, 5, 4, 25, false, false}})
        t.insert(QStringLiteral("bestelldetails"), {{"bdt_nid", l.id}, {"bdt_nbesid", l.order}, {"bdt_nmenge", l.quantity},
                                                   {"bdt_npreis", l.price}, {"bdt_lstorno", l.cancelled}, {"row_deleted", l.deleted}});
    ResultSet rows({QStringLiteral("lieferant"), QStringLiteral("jahr"), QStringLiteral("interne_adrid"), QStringLiteral("interne_id")},
                   {ColumnKind::Text, ColumnKind::Integer, ColumnKind::Integer, ColumnKind::Integer}, 3);
    rows.setRows({{QStringLiteral("Stahl AG"), 2024, 7, 1},
                  {QStringLiteral("Stahl AG"), 2024, 7, 2},
                  {QStringLiteral("Blech KG"), 2024, 8, 3},
                  {QStringLiteral("Leer GmbH"), 2024, 9, 4},
                  {QStringLiteral("Blech KG"), 2023, 8, 5}});
    postProcess(rows, {.typeCode = -1012, .year = 2024, .db = t.db.get()});
    EXPECT_EQ(rows.idColumn(), -1);
    EXPECT_EQ(rows.names(), QStringList({"auswahl", "lieferant", "jahr", "anzahl", "umsatz", "rang", "tendenz", "interne_adrid"}));
    struct Expect {
        const char* who;
        int year, count;
        double volume;
        const char* rang;
        qint64 supplier;
    };
    const std::vector<Expect> expected = {{"Stahl AG", 2024, 2, 99.99, "   1 (0)", 7},  // 89.99 + 10.00
                                          {"Blech KG", 2024, 1, 50.0, "   2 (1)", 8},
                                          {"Blech KG", 2023, 1, 100.0, "", 8}};
    ASSERT_EQ(rows.rowCount(), int(expected.size()));
    for (const Expect& e : expected) {
        int found = -1;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, 1).toString() == QLatin1String(e.who) && rows.value(r, 2).toInt() == e.year)
                found = r;
        ASSERT_GE(found, 0) << e.who << " " << e.year;
        EXPECT_EQ(rows.value(found, 3).toInt(), e.count) << e.who;
        EXPECT_DOUBLE_EQ(rows.value(found, 4).toDouble(), e.volume) << e.who;
        EXPECT_EQ(rows.value(found, 5).toString(), QLatin1String(e.rang)) << e.who;
        EXPECT_EQ(rows.value(found, 7).toLongLong(), e.supplier) << e.who;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseVolumeTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::navigator::lists
