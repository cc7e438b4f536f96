// First fills of payment, turnover and cost-line fields.
#include "schema/Introspection.h"
#include "schema/UpdateRun.h"
#include "tests/schema/AreaMigrationFixture.h"

#include <vector>

namespace mivo::test {
namespace {

// Adds nothing to the fixture; the separate type gives these tests their own suite name for the
// instantiation at the end.
class PaymentMigrationTest : public AreaMigrationTest {};

TEST_P(PaymentMigrationTest, RemarkLineIsTheFirstLineCutToEightyCharacters) {
    createTable(QStringLiteral("zahlungen"));
    // The first case ends at the line break and keeps neither "\r" nor "\n", the second is one
    // line of 100 characters cut to 80, and the third shows that an empty remark gives an empty
    // line.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Teilzahlung\r\nRest folgt"), QStringLiteral("Teilzahlung")},
        {QString(100, QLatin1Char('z')), QString(80, QLatin1Char('z'))},
        {QStringLiteral(""), QStringLiteral("")},
    };
    // Ids count from 1, so case i is stored under id i + 1 and is found again under it after the
    // migration.
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("zahlungen"), {{"zah_nid", qint64(i + 1)}, {"zah_mbem", cases[i].first}});

    // The rows must exist before this call, since the migration fills what is already stored.
    run(QStringLiteral("zahlungen"), QStringLiteral("zahlungen_fill_zah_cbem"));

    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(valueOf(QStringLiteral("zahlungen"), QStringLiteral("zah_cbem"), QStringLiteral("zah_nid"), qint64(i + 1))
                      .toString(),
                  cases[i].second)
            << "case " << i + 1;
}

TEST_P(PaymentMigrationTest, StoredTurnoverRowsTakeTheShortNameOfTheirLivePlant) {
    createTable(QStringLiteral("umsaetze"));
    createStandIn(QStringLiteral("werk"), QStringLiteral("wer_nid"), {QStringLiteral("wer_ckbez TEXT")});
    insert(QStringLiteral("werk"), {{"wer_nid", 1}, {"wer_ckbez", "Nord"}});
    insert(QStringLiteral("werk"), {{"wer_nid", 2}, {"wer_ckbez", "Süd"}});
    // Plant 2 keeps its row and its name "Süd" but is marked as deleted, so its name may not be
    // taken over.
    markDeleted(QStringLiteral("werk"), QStringLiteral("wer_nid"), 2);
    // Pairs of plant id and expected short name: 1 is live, 2 is deleted and 7 has no row at all.
    // The last two both give an empty name instead of an error.
    const std::vector<std::pair<qint64, QString>> cases = {
        {1, QStringLiteral("Nord")}, {2, QStringLiteral("")}, {7, QStringLiteral("")}};
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("umsaetze"), {{"ums_nid", qint64(i + 1)}, {"ums_nwerid", cases[i].first}});

    run(QStringLiteral("umsaetze"), QStringLiteral("umsaetze_fill_ums_cwerk"));

    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(valueOf(QStringLiteral("umsaetze"), QStringLiteral("ums_cwerk"), QStringLiteral("ums_nid"), qint64(i + 1))
                      .toString(),
                  cases[i].second)
            << "plant " << cases[i].first;
}

TEST_P(PaymentMigrationTest, CostLinesKeepTheirPriceInTheNewPriceFieldsAndGetPackingUnitOne) {
    createTable(QStringLiteral("materf"));
    // Zero and a negative price are included, so a fill that copied only positive prices would
    // fail.
    const std::vector<double> prices = {12.5, 0, -3.25};
    for (std::size_t i = 0; i < prices.size(); ++i)
        insert(QStringLiteral("materf"), {{"maf_nid", qint64(i + 1)}, {"maf_npreis", prices[i]}});
    markDeleted(QStringLiteral("materf"), QStringLiteral("maf_nid"), 3);  // a restored line keeps its data too

    // Each new field has a migration of its own, and all three run against the same rows.
    for (const char* id : {"materf_fill_maf_npreiso", "materf_fill_maf_npreisf", "materf_fill_maf_nvpe"})
        run(QStringLiteral("materf"), QString::fromLatin1(id));

    for (std::size_t i = 0; i < prices.size(); ++i) {
        const qint64 id = qint64(i + 1);
        EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("materf"), QStringLiteral("maf_npreiso"), QStringLiteral("maf_nid"), id).toDouble(),
                         prices[i]);
        EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("materf"), QStringLiteral("maf_npreisf"), QStringLiteral("maf_nid"), id).toDouble(),
                         prices[i]);
        EXPECT_EQ(valueOf(QStringLiteral("materf"), QStringLiteral("maf_nvpe"), QStringLiteral("maf_nid"), id).toInt(), 1);
    }
}

// An older table holds a line's quantity as N(7,2), at most 9,999.99; the update widens it
// and keeps every stored quantity.
TEST_P(PaymentMigrationTest, TheCostLineQuantityIsWidenedKeepingTheStoredValues) {
    const bool pg = engine() == db::Engine::PostgreSQL;
    // The table is built by hand in its old form, with the narrow type on PostgreSQL and REAL on
    // SQLite, so that the update finds a column to change and not a missing table.
    createStandIn(QStringLiteral("materf"), QStringLiteral("maf_nid"),
                  {QStringLiteral("maf_nmenge ") + (pg ? QStringLiteral("numeric(7,2)") : QStringLiteral("REAL")) +
                   QStringLiteral(" NOT NULL DEFAULT 0")});
    // A value using both decimals, a negative one and zero must survive the change of type.
    const std::vector<double> mengen = {9999.99, -12.5, 0};
    for (std::size_t i = 0; i < mengen.size(); ++i)
        insert(QStringLiteral("materf"), {{"maf_nid", qint64(i + 1)}, {"maf_nmenge", mengen[i]}});

    // This goes through a whole update run and not a single migration, because the column type is
    // changed by comparing the table with its declaration. The registry holds just this table.
    const schema::UpdateResult r = schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("materf"))}, QStringLiteral("w"))).run();
    // The first failed step says more than the general message, which is shown when no step is
    // listed.
    ASSERT_TRUE(r.ok()) << (r.failures.empty() ? r.message : r.failures.front().message).toStdString();

    // The reported type is compared on PostgreSQL only; on SQLite the stored values are the whole
    // check.
    if (pg) {
        const auto cols = schema::tableColumns(db(), QStringLiteral("materf"));
        const schema::ColumnInfo* col = schema::findColumn(cols, QStringLiteral("maf_nmenge"));
        ASSERT_NE(col, nullptr);
        // The declaration allows 14 digits in total, 3 of them after the point.
        EXPECT_EQ(col->type.toStdString(), "numeric(14,3)");
    }
    for (std::size_t i = 0; i < mengen.size(); ++i)
        EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("materf"), QStringLiteral("maf_nmenge"), QStringLiteral("maf_nid"), qint64(i + 1))
                             .toDouble(),
                         mengen[i]);
    db().exec(QStringLiteral("UPDATE \"materf\" SET \"maf_nmenge\" = ? WHERE \"maf_nid\" = 1"), {12500.0});
    EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("materf"), QStringLiteral("maf_nmenge"), QStringLiteral("maf_nid"), 1).toDouble(), 12500.0);
}

// Runs every test above once for each engine that engines() returns; without it the TEST_P bodies
// would not be executed.
INSTANTIATE_TEST_SUITE_P(Engines, PaymentMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
