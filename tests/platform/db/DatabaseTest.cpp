#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

using namespace mivo;

class DatabaseTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(DatabaseTest, QuotedIdentifiersAndBoundParametersRoundTrip) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE \"prioritäten\" (\"pri_nid\" INTEGER, \"text\" VARCHAR(40))"));
    db->exec(QStringLiteral("INSERT INTO \"prioritäten\" VALUES (?, ?)"),
             {1, QStringLiteral("Müller'; DROP TABLE x;--")});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"text\" FROM \"prioritäten\" WHERE \"pri_nid\" = ?"), {1})
                  .toString(),
              QStringLiteral("Müller'; DROP TABLE x;--"));
    EXPECT_TRUE(db->tableExists(QStringLiteral("prioritäten")));
    EXPECT_EQ(db::Database::quote(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

TEST_P(DatabaseTest, ANullTextBindsAsEmptyTextAndAnInvalidVariantAsNull) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER, c VARCHAR(10) NOT NULL)"));
    db->exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {1, QString()});
    db->execCached(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {2, QDateTime().toString()});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE c = ''")).toInt(), 2);
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {3, QVariant()}), db::DbError);
}

TEST_P(DatabaseTest, NestedRollbackUndoesTheWholeTransaction) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    db->begin();
    db->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    {
        db::Transaction inner(*db);
        db->exec(QStringLiteral("INSERT INTO t VALUES (2)"));
    }  // left without commit
    EXPECT_THROW(db->commit(), db::DbError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
}

TEST_P(DatabaseTest, SyntaxErrorThrowsWithStatement) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    try {
        db->exec(QStringLiteral("SELEC 1"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Other);
        EXPECT_EQ(e.statement(), QStringLiteral("SELEC 1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, ::testing::ValuesIn(test::engines()),
                         test::EngineParamName());

TEST(ErrorClassification, EngineCodesMapToKinds) {
    struct Case { db::Engine engine; const char* code; db::DbErrorKind kind; };
    const Case cases[] = {
        {db::Engine::SQLite, "5", db::DbErrorKind::Lock},
        {db::Engine::SQLite, "517", db::DbErrorKind::Lock},  // SQLITE_BUSY_SNAPSHOT
        {db::Engine::SQLite, "2067", db::DbErrorKind::Constraint},  // SQLITE_CONSTRAINT_UNIQUE
        {db::Engine::SQLite, "14", db::DbErrorKind::Connection},
        {db::Engine::SQLite, "1", db::DbErrorKind::Other},
        {db::Engine::PostgreSQL, "55P03", db::DbErrorKind::Lock},
        {db::Engine::PostgreSQL, "40P01", db::DbErrorKind::Lock},
        {db::Engine::PostgreSQL, "23505", db::DbErrorKind::Constraint},
        {db::Engine::PostgreSQL, "08006", db::DbErrorKind::Connection},
        {db::Engine::PostgreSQL, "42601", db::DbErrorKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::classifyError(c.engine, QString::fromLatin1(c.code), {}), c.kind) << c.code;
}
