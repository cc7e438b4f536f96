// Reorganisation: deleted rows go for good, live rows and indexes stay usable.
#include "schema/Maintenance.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test::schemafix;

namespace {

class Maintenance : public ::testing::TestWithParam<db::Engine> {};

TEST_P(Maintenance, PurgeRemovesOnlyDeletedRowsThenCompacts) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    const schema::Registry reg({table("m", "m_", {field("m_c", db::FieldType::Character, 10)}, {index("c", {}, "m_c", true)})}, "m");
    ASSERT_TRUE(schema::UpdateRun(*db, reg).run().ok());
    db->exec(QStringLiteral("INSERT INTO \"m\" (\"m_nid\", \"m_c\", \"row_deleted\") VALUES (1, 'a', %1), (2, 'a', %2), (3, 'b', %1)")
                 .arg(db->trueLiteral(), db->falseLiteral()));
    EXPECT_EQ(schema::purgeDeletedRows(*db, reg), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"m_nid\" FROM \"m\"")).toInt(), 2);
    schema::rebuildIndexes(*db, {}, reg);
    schema::compact(*db);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM \"m\" WHERE \"m_c\" = 'a'")).toInt(), 1);
    EXPECT_EQ(schema::purgeDeletedRows(*db, reg), 0);
}

TEST(PreUpdate, NamesTheFirstMissingDriver) {
    EXPECT_EQ(schema::missingDriverMessage({QStringLiteral("QSQLITE")}), QString());
    EXPECT_EQ(schema::missingDriverMessage({QStringLiteral("QSQLITE"), QStringLiteral("QNODRIVER")}),
              QStringLiteral("Achtung! QNODRIVER fehlt"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Maintenance, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
