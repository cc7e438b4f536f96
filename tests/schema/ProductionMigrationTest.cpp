// Production tables: the first fill of the total quantity and the time stamp of scrap reports.
#include "tests/schema/AreaMigrationFixture.h"

#include "schema/UpdateRun.h"

#include <QDateTime>
#include <vector>

namespace mivo::test {
namespace {

class ProductionMigrationTest : public AreaMigrationTest {};

TEST_P(ProductionMigrationTest, OlderProductionOrdersGetTheirQuantityAsTotalWhenTheFieldIsAdded) {
    // A table from before the total quantity existed.
    createStandIn(QStringLiteral("fertauftrag"), QStringLiteral("far_nid"),
                  {QStringLiteral("far_nadtid INTEGER NOT NULL DEFAULT 0"), QStringLiteral("far_nmenge REAL NOT NULL DEFAULT 0")});
    const std::vector<double> quantities = {4, 12.5, 0};
    for (std::size_t i = 0; i < quantities.size(); ++i)
        insert(QStringLiteral("fertauftrag"), {{"far_nid", qint64(i + 1)}, {"far_nadtid", 7}, {"far_nmenge", quantities[i]}});
    markDeleted(QStringLiteral("fertauftrag"), QStringLiteral("far_nid"), 2);

    const schema::Registry registry({spec(QStringLiteral("fertauftrag"))}, QStringLiteral("a"));
    ASSERT_TRUE(schema::UpdateRun(db(), registry).run().ok());

    for (std::size_t i = 0; i < quantities.size(); ++i)
        EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("fertauftrag"), QStringLiteral("far_ngmenge"), QStringLiteral("far_nid"), qint64(i + 1))
                             .toDouble(),
                         quantities[i]);

    // Filled once: a later change of the quantity is not copied by the next run.
    db().exec(QStringLiteral("UPDATE \"fertauftrag\" SET \"far_nmenge\" = 99 WHERE \"far_nid\" = 1"));
    ASSERT_TRUE(schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("fertauftrag"))}, QStringLiteral("b"))).run().ok());
    EXPECT_DOUBLE_EQ(valueOf(QStringLiteral("fertauftrag"), QStringLiteral("far_ngmenge"), QStringLiteral("far_nid"), 1).toDouble(), 4);
}

TEST_P(ProductionMigrationTest, NewScrapReportIsStampedWithTheCurrentTime) {
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QVariant stamp = schema::Registry::instance().newRowValue(QStringLiteral("ausschuss"), QStringLiteral("aus_tdatum"));
    EXPECT_GE(stamp.toDateTime(), before);
    EXPECT_LE(stamp.toDateTime(), QDateTime::currentDateTime().addSecs(1));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductionMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
