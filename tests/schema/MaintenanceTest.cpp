// Reorganisation: deleted rows go for good, live rows and indexes stay usable.
#include "schema/Fields.h"
#include "schema/Maintenance.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test::schemafix;

namespace {

// Purges, reindexes and compacts a small table m and checks that the key of a purged row is not
// drawn again. The tests create the tables from a registry through UpdateRun, mark rows in
// row_deleted, purge with that same registry and look at what is left. withKeyMarks() adds the
// table in which a purge notes the highest key it has removed; without it the purge throws. The
// plain tests need no scratch database: they check the declaration of the mark table and the
// message about missing drivers.
class Maintenance : public ::testing::TestWithParam<db::Engine> {};

// A small registry with the schema's own key-mark table, which every purge needs.
schema::Registry withKeyMarks(schema::TableSpec t, const char* hash) {
    // The mark table is copied from the built-in registry, so the tests purge against its real
    // declaration.
    return schema::Registry({std::move(t), *schema::Registry::instance().spec(db::kKeyMarkTable)}, hash);
}

TEST_P(Maintenance, PurgeRemovesOnlyDeletedRowsThenCompacts) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    const schema::Registry reg = withKeyMarks(table("m", "m_", {field("m_c", db::FieldType::Character, 10)}, {index("c", {}, "m_c", true)}), "m");
    ASSERT_TRUE(schema::UpdateRun(*db, reg).run().ok());
    // Rows 1 and 3 are deleted, row 2 is live. Rows 1 and 2 share the value a, which the unique
    // index accepts because only one of them is live.
    db->exec(QStringLiteral("INSERT INTO \"m\" (\"m_nid\", \"m_c\", \"row_deleted\") VALUES (1, 'a', %1), (2, 'a', %2), (3, 'b', %1)")
                 .arg(db->trueLiteral(), db->falseLiteral()));
    EXPECT_EQ(schema::purgeDeletedRows(*db, reg), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"m_nid\" FROM \"m\"")).toInt(), 2);
    schema::rebuildIndexes(*db, {}, reg);
    schema::compact(*db);
    // The search by m_c must still find row 2 after its index was rebuilt and the database
    // compacted.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM \"m\" WHERE \"m_c\" = 'a'")).toInt(), 1);
    EXPECT_EQ(schema::purgeDeletedRows(*db, reg), 0);
}

// A key the history or the deletion log still names stays used after its row is purged, even
// when the key counters are lost afterwards.
TEST_P(Maintenance, APurgedKeyIsNotDrawnAgainAfterTheCountersAreLost) {
    test::ScratchDatabase scratch(GetParam());
    const schema::Registry reg = withKeyMarks(table("m", "m_", {field("m_c", db::FieldType::Character, 10)}), "m");
    const QString markSql = QStringLiteral("SELECT \"skm_nhoechst\" FROM \"schluesselmarke\" WHERE \"skm_ctabelle\" = 'm'");
    qint64 newest = 0;
    {
        // The connection lives only in this block, so it is closed before the counters are taken
        // away below.
        auto db = scratch.connect();
        ASSERT_TRUE(schema::UpdateRun(*db, reg).run().ok());
        for (int i = 0; i < 3; ++i) {
            newest = db->nextId(QStringLiteral("m"), QStringLiteral("m_nid"));
            db->exec(QStringLiteral("INSERT INTO \"m\" (\"m_nid\") VALUES (?)"), {newest});
        }
        // Marks the two highest keys. With keys 1, 2 and 3 the purge removes 2 and 3 and notes 3;
        // the next one removes 1, and the mark has to stay at 3 instead of falling to 1.
        db->exec(QStringLiteral("UPDATE \"m\" SET \"row_deleted\" = %1 WHERE \"m_nid\" >= ?").arg(db->trueLiteral()), {newest - 1});
        EXPECT_EQ(schema::purgeDeletedRows(*db, reg), 2);
        EXPECT_EQ(db->scalar(markSql).toLongLong(), newest);
        // a later purge of lower keys leaves the mark where it is
        db->exec(QStringLiteral("UPDATE \"m\" SET \"row_deleted\" = %1").arg(db->trueLiteral()));
        EXPECT_EQ(schema::purgeDeletedRows(*db, reg), 1);
        EXPECT_EQ(db->scalar(markSql).toLongLong(), newest);
        // The second purge must reuse the row for m, not add another.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM \"schluesselmarke\"")).toInt(), 1);
    }
    // SQLite keeps its key counters in a file of their own, PostgreSQL in the table mivo_ids.
    if (GetParam() == db::Engine::SQLite)
        ASSERT_TRUE(QFile::remove(db::Database::idCounterFile(scratch.info().path)));
    else
        scratch.connect()->exec(QStringLiteral("DROP TABLE \"mivo_ids\""));
    // The table m is empty by now, so its rows cannot tell which keys were used; the mark still
    // can.
    EXPECT_GT(scratch.connect()->nextId(QStringLiteral("m"), QStringLiteral("m_nid")), newest);
}

TEST_P(Maintenance, WithoutTheMarkTableNothingIsPurged) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    // The registry leaves out the mark table, so the purge has no place to note key 7.
    const schema::Registry reg({table("m", "m_", {})}, "m");
    ASSERT_TRUE(schema::UpdateRun(*db, reg).run().ok());
    db->exec(QStringLiteral("INSERT INTO \"m\" (\"m_nid\", \"row_deleted\") VALUES (7, %1)").arg(db->trueLiteral()));
    try {
        schema::purgeDeletedRows(*db, reg);
        FAIL() << "purged without marks";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("schluesselmarke"))) << e.what();
    }
    // The row is still there, so the purge gave up before deleting anything.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM \"m\"")).toInt(), 1);
}

// The data engine reads the marks under its own names; the schema must declare them so.
TEST(KeyMarks, TheSchemaDeclaresWhatTheDataEngineReads) {
    const schema::TableSpec* spec = schema::Registry::instance().spec(db::kKeyMarkTable);
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(QLatin1String(fields::schluesselmarke::kTable), db::kKeyMarkTable);
    EXPECT_EQ(QLatin1String(fields::schluesselmarke::skm_ctabelle), db::kKeyMarkTableField);
    EXPECT_EQ(QLatin1String(fields::schluesselmarke::skm_nhoechst), db::kKeyMarkValueField);
    ASSERT_NE(spec->field(db::kKeyMarkTableField), nullptr);
    ASSERT_NE(spec->field(db::kKeyMarkValueField), nullptr);
    int longest = 0;
    // Table names are stored as text in the mark table, so its name field must be as wide as the
    // longest name in the schema. Adding a table with a longer name makes this fail until the
    // field is widened.
    for (const schema::TableSpec& t : schema::Registry::instance().tables())
        longest = std::max<int>(longest, int(t.name.size()));
    EXPECT_GE(spec->field(db::kKeyMarkTableField)->meta.width, longest) << "every table name fits";
}

TEST(PreUpdate, NamesTheFirstMissingDriver) {
    // An empty text means that no driver is missing. QSQLITE must therefore be available to the
    // test program, while QNODRIVER is a name that no driver has.
    EXPECT_EQ(schema::missingDriverMessage({QStringLiteral("QSQLITE")}), QString());
    EXPECT_EQ(schema::missingDriverMessage({QStringLiteral("QSQLITE"), QStringLiteral("QNODRIVER")}),
              QStringLiteral("Achtung! QNODRIVER fehlt"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Maintenance, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
