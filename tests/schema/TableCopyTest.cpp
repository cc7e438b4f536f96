// A SQLite tenant's table copied into a PostgreSQL tenant arrives value for value.
#include "schema/TableCopy.h"
#include "schema/UpdateRun.h"
#include "tests/schema/SchemaTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test::schemafix;
using db::FieldType;

namespace {

schema::Registry copyRegistry() {
    return schema::Registry({table("c", "c_",
                                   {field("c_ctext", FieldType::Character, 20), field("c_mtext", FieldType::Memo),
                                    field("c_nwert", FieldType::Numeric, 10, 2), field("c_nanz", FieldType::Integer),
                                    field("c_lja", FieldType::Logical), field("c_dtag", FieldType::Date),
                                    field("c_tzeit", FieldType::DateTime)})},
                            QStringLiteral("c"));
}

TEST(TableCopy, EveryValueArrivesOnTheOtherEngine) {
    const auto engines = test::engines();
    const db::Engine other = engines.size() > 1 ? db::Engine::PostgreSQL : db::Engine::SQLite;
    test::ScratchDatabase source(db::Engine::SQLite), target(other);
    auto from = source.connect();
    auto to = target.connect();
    const schema::Registry reg = copyRegistry();
    ASSERT_TRUE(schema::UpdateRun(*from, reg).run().ok());
    ASSERT_TRUE(schema::UpdateRun(*to, reg).run().ok());
    const QDate day(2024, 2, 29);
    const QDateTime time(QDate(2024, 12, 30), QTime(23, 59, 58));
    from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\", \"c_ctext\", \"c_mtext\", \"c_nwert\", \"c_nanz\", \"c_lja\", \"c_dtag\", \"c_tzeit\", "
                              "\"row_version\", \"row_deleted\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {7, QStringLiteral("Müller"), QStringLiteral("Zeile 1\nZeile 2"), 1234.56, 42, 1, day.toString(Qt::ISODate),
                time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 3, 1});
    from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (8)"));
    to->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\", \"c_ctext\") VALUES (99, 'alt')"));

    EXPECT_EQ(schema::importTable(*from, *to, QStringLiteral("c"), reg), 2);

    QSqlQuery q = to->exec(QStringLiteral("SELECT \"c_nid\", \"c_ctext\", \"c_mtext\", \"c_nwert\", \"c_nanz\", \"c_lja\", \"c_dtag\", "
                                          "\"c_tzeit\", \"row_version\", \"row_deleted\" FROM \"c\" ORDER BY \"c_nid\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Müller"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1234.56);
    EXPECT_EQ(q.value(4).toInt(), 42);
    EXPECT_EQ(schema::programValue(other, FieldType::Logical, q.value(5)).toBool(), true);
    EXPECT_EQ(schema::programValue(other, FieldType::Date, q.value(6)).toDate(), day);
    EXPECT_EQ(schema::programValue(other, FieldType::DateTime, q.value(7)).toDateTime(), time);
    EXPECT_EQ(q.value(8).toInt(), 3);
    EXPECT_TRUE(schema::programValue(other, FieldType::Logical, q.value(9)).toBool());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 8);
    EXPECT_EQ(schema::programValue(other, FieldType::Date, q.value(6)).toDate(), QDate(1, 1, 1));
    EXPECT_FALSE(q.next()) << "the target's former rows are replaced";
}

TEST(TableCopy, WholeTenantGoesIntoAnEmptyDatabase) {
    const db::Engine other = test::engines().size() > 1 ? db::Engine::PostgreSQL : db::Engine::SQLite;
    test::ScratchDatabase source(db::Engine::SQLite), target(other);
    auto from = source.connect();
    auto to = target.connect();
    const schema::Registry reg = copyRegistry();
    ASSERT_TRUE(schema::UpdateRun(*from, reg).run().ok());
    from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\", \"c_ctext\") VALUES (1, 'a'), (2, 'b')"));
    EXPECT_EQ(schema::copyTenant(*from, *to, reg), 2);
    EXPECT_EQ(to->scalar(QStringLiteral("SELECT count(*) FROM \"c\"")).toInt(), 2);
    EXPECT_FALSE(schema::schemaBehind(*to, reg));
}

// A tenant copied into a database that was used before: the target's key counters know nothing
// of the copied rows, and the next key is still above them.
TEST(TableCopy, KeysInATargetUsedBeforeStartAboveTheCopiedRows) {
    const db::Engine other = test::engines().size() > 1 ? db::Engine::PostgreSQL : db::Engine::SQLite;
    test::ScratchDatabase source(db::Engine::SQLite), target(other);
    const schema::Registry reg = copyRegistry();
    auto from = source.connect();
    ASSERT_TRUE(schema::UpdateRun(*from, reg).run().ok());
    for (int id = 1; id <= 30; ++id)
        from->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (?)"), {id});
    {
        auto used = target.connect();
        ASSERT_TRUE(schema::UpdateRun(*used, reg).run().ok());
        used->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (?)"),
                   {used->nextId(QStringLiteral("c"), QStringLiteral("c_nid"))});
    }
    {
        auto to = target.connect();
        EXPECT_EQ(schema::copyTenant(*from, *to, reg), 30);
    }
    auto to = target.connect();
    const qint64 id = to->nextId(QStringLiteral("c"), QStringLiteral("c_nid"));
    EXPECT_GT(id, 30);
    EXPECT_NO_THROW(to->exec(QStringLiteral("INSERT INTO \"c\" (\"c_nid\") VALUES (?)"), {id}));
}

}  // namespace
