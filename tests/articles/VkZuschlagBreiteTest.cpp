// The sales factor of a bill-of-material line keeps four decimals, also in older tenants.
#include "tests/articles/ArticleTenant.h"
#include "tests/schema/AreaMigrationFixture.h"

#include "schema/Introspection.h"
#include "schema/UpdateRun.h"

namespace mivo::test {
namespace {

class VkZuschlagBreite : public AreaMigrationTest {};

// Stores values under the old width, runs the update and reads them back, then writes a value that
// needs the new decimals.
TEST_P(VkZuschlagBreite, TheUpdateWidensTheFactorKeepingItsValues) {
    const bool pg = engine() == db::Engine::PostgreSQL;
    createTable(QStringLiteral("stueckliste"));
    if (pg)  // as older tenants have it
        db().exec(QStringLiteral("ALTER TABLE \"stueckliste\" ALTER COLUMN \"stu_nkalk1\" TYPE numeric(14,2)"));
    insert(QStringLiteral("stueckliste"), {{"stu_nid", 1}, {"stu_nkalk1", 1.13}});
    // Twelve digits before the point are the most that numeric(14,2) holds. The new numeric(16,4)
    // leaves room for the same twelve, so widening the decimals alone, to numeric(14,4), would
    // fail here.
    insert(QStringLiteral("stueckliste"), {{"stu_nid", 2}, {"stu_nkalk1", 123456789012.25}});

    // The registry holds this one table, so the run touches nothing else.
    const schema::UpdateResult r = schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("stueckliste"))}, QStringLiteral("w"))).run();
    ASSERT_TRUE(r.ok()) << (r.failures.empty() ? r.message : r.failures.front().message).toStdString();

    // The column type is checked where it was narrowed before; the values are compared on both
    // paths.
    if (pg) {
        const auto cols = schema::tableColumns(db(), QStringLiteral("stueckliste"));
        ASSERT_NE(schema::findColumn(cols, QStringLiteral("stu_nkalk1")), nullptr);
        EXPECT_EQ(schema::findColumn(cols, QStringLiteral("stu_nkalk1"))->type.toStdString(), "numeric(16,4)");
    }
    // Reads through text into a decimal, so that no floating-point rounding enters the comparison.
    const auto value = [&](qint64 id) {
        return dec(valueOf(QStringLiteral("stueckliste"), QStringLiteral("stu_nkalk1"), QStringLiteral("stu_nid"), id)
                       .toString()
                       .toUtf8()
                       .constData());
    };
    EXPECT_EQ(value(1), dec("1.13"));
    EXPECT_EQ(value(2), dec("123456789012.25")) << "no integer digit is lost";
    // Three decimals are enough to tell the widths apart, since two would round to 1.16.
    db().exec(QStringLiteral("UPDATE \"stueckliste\" SET \"stu_nkalk1\" = ? WHERE \"stu_nid\" = 1"), {QStringLiteral("1.155")});
    EXPECT_EQ(value(1), dec("1.155")) << "a compounded factor is no longer cut to 1.16";
}

INSTANTIATE_TEST_SUITE_P(Engines, VkZuschlagBreite, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
