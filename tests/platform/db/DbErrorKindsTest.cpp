/*
 * Checks how engine errors are sorted into a DbErrorKind, first from bare codes and texts given to
 * db::classifyError, then from errors that real engines raise. The real-engine tests pass a
 * failing step to kindOf, which catches the db::DbError and returns its kind and, on request, its
 * message. DbErrorFromEngineTest runs on a scratch database per engine, while the last test writes
 * and damages SQLite files on disk itself. The lead sentences are checked by walking allKinds.
 */
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

using namespace mivo;
using db::DbErrorKind;

namespace {

// Kept by hand: a kind added to the enum goes untested until it is listed here too. A kind listed
// twice would make the count of distinct leads fall short of the array size.
constexpr DbErrorKind allKinds[] = {DbErrorKind::Lock,     DbErrorKind::Connection, DbErrorKind::Constraint,
                                    DbErrorKind::Conflict, DbErrorKind::ReadOnly,   DbErrorKind::Corrupt,
                                    DbErrorKind::NotADatabase, DbErrorKind::Other};

// Extended SQLite codes carry the primary code in their low byte: 1032 = 4 * 256 + 8 has to land
// with 8, and 267 = 256 + 11 with 11. A row gives either a code or a text, so each is judged on
// its own.
TEST(DbErrorKinds, EngineCodesOfDamagedReadOnlyAndForeignFilesHaveTheirOwnKinds) {
    struct Case {
        db::Engine engine;
        // SQLite result code in decimal digits or PostgreSQL SQLSTATE; empty when the error came
        // without one.
        const char* code;
        const char* text;
        DbErrorKind kind;
    } const cases[] = {
        {db::Engine::SQLite, "8", "", DbErrorKind::ReadOnly},
        {db::Engine::SQLite, "1032", "", DbErrorKind::ReadOnly},  // SQLITE_READONLY_DBMOVED
        {db::Engine::SQLite, "3", "", DbErrorKind::ReadOnly},     // SQLITE_PERM
        {db::Engine::SQLite, "11", "", DbErrorKind::Corrupt},
        {db::Engine::SQLite, "267", "", DbErrorKind::Corrupt},    // SQLITE_CORRUPT_VTAB
        {db::Engine::SQLite, "26", "", DbErrorKind::NotADatabase},
        {db::Engine::SQLite, "14", "", DbErrorKind::Connection},
        {db::Engine::SQLite, "522", "", DbErrorKind::Connection},  // SQLITE_IOERR_SHORT_READ
        {db::Engine::SQLite, "1555", "", DbErrorKind::Constraint},  // SQLITE_CONSTRAINT_PRIMARYKEY
        // The driver's open errors may come without a code.
        {db::Engine::SQLite, "", "file is not a database", DbErrorKind::NotADatabase},
        {db::Engine::SQLite, "", "database disk image is malformed", DbErrorKind::Corrupt},
        {db::Engine::SQLite, "", "attempt to write a readonly database", DbErrorKind::ReadOnly},
        {db::Engine::SQLite, "", "database is locked", DbErrorKind::Lock},
        {db::Engine::PostgreSQL, "25006", "", DbErrorKind::ReadOnly},
        {db::Engine::PostgreSQL, "XX001", "", DbErrorKind::Corrupt},
        {db::Engine::PostgreSQL, "XX002", "", DbErrorKind::Corrupt},
        {db::Engine::PostgreSQL, "57P01", "", DbErrorKind::Connection},
        {db::Engine::PostgreSQL, "57P03", "", DbErrorKind::Connection},
        {db::Engine::PostgreSQL, "40001", "", DbErrorKind::Lock},
        {db::Engine::PostgreSQL, "23503", "", DbErrorKind::Constraint},
        {db::Engine::PostgreSQL, "42501", "", DbErrorKind::Other},
    };
    // EXPECT keeps the loop going, so one run reports each wrongly sorted case.
    for (const Case& c : cases)
        EXPECT_EQ(db::classifyError(c.engine, QString::fromLatin1(c.code), QString::fromLatin1(c.text)), c.kind)
            << test::engineName(c.engine) << " " << c.code << " " << c.text;
}

TEST(DbErrorKinds, EveryKindHasItsOwnGermanLead) {
    QSet<QString> leads;
    for (DbErrorKind kind : allKinds) {
        const QString lead = db::leadSentence(kind);
        EXPECT_TRUE(lead.endsWith(QLatin1Char('.'))) << lead.toStdString();
        // The language is checked only by the absence of this word; the German "Datenbank" does
        // not contain it, so a lead may use that.
        EXPECT_FALSE(lead.contains(QLatin1String("database"), Qt::CaseInsensitive)) << lead.toStdString();
        leads.insert(lead);
    }
    // The set drops duplicates, so two kinds sharing a sentence leave it smaller than the array.
    EXPECT_EQ(leads.size(), int(std::size(allKinds)));
}

// Real engine errors: what the engine says stays the error's text, its kind comes from the code.
DbErrorKind kindOf(const std::function<void()>& step, QString* text = nullptr) {
    try {
        step();
    } catch (const db::DbError& e) {
        // Written only when the step throws; otherwise the caller's string keeps what it held
        // before.
        if (text)
            *text = e.message();
        return e.kind();
    }
    // A step that succeeds is a failure of its own, since the Other returned next could go
    // unnoticed where a caller ignores the kind.
    ADD_FAILURE() << "no error";
    return DbErrorKind::Other;
}

class DbErrorFromEngineTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(DbErrorFromEngineTest, UniqueViolationAndReadOnlySession) {
    // Declared before db, so the connection is destroyed before the scratch database it belongs
    // to.
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER)"));
    db->exec(QStringLiteral("INSERT INTO t VALUES (1, 1)"));
    QString text;
    EXPECT_EQ(kindOf([&] { db->exec(QStringLiteral("INSERT INTO t VALUES (1, 2)")); }, &text),
              DbErrorKind::Constraint);
    EXPECT_FALSE(text.isEmpty());

    // Both settings act on this session. PostgreSQL applies its default to transactions begun
    // after the SET, not to one already open.
    db->exec(GetParam() == db::Engine::SQLite ? QStringLiteral("PRAGMA query_only = 1")
                                               : QStringLiteral("SET default_transaction_read_only = on"));
    // Id 2 is still free, so only the read-only session can refuse this row.
    EXPECT_EQ(kindOf([&] { db->exec(QStringLiteral("INSERT INTO t VALUES (2, 2)")); }, &text),
              DbErrorKind::ReadOnly);
    // The engines word it differently ("readonly database", "read-only transaction"); "read" is
    // common to both.
    EXPECT_TRUE(text.contains(QLatin1String("read"), Qt::CaseInsensitive)) << text.toStdString();
}

TEST_P(DbErrorFromEngineTest, AQuotedNameNoColumnHasIsAnErrorNotAText) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v VARCHAR(10))"));
    db->exec(QStringLiteral("INSERT INTO t VALUES (1, 'w')"));
    // SQLite would read "w" as the text 'w' and find the row.
    QString text;
    kindOf([&] { db->exec(QStringLiteral("SELECT id FROM t WHERE v = \"w\"")); }, &text);  // fails when nothing throws
    EXPECT_FALSE(text.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, DbErrorFromEngineTest, ::testing::ValuesIn(test::engines()),
                         test::EngineParamName());

TEST(DbErrorFromSQLiteFiles, ForeignAndDamagedFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString foreign = dir.filePath(QStringLiteral("fremd.db"));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 9000 bytes of text, well past SQLite's 100-byte header. An empty file would not do:
        // SQLite takes it for a new database.
        f.write(QByteArray("Dies ist keine Datenbank, sondern ein Brief.\n").repeated(200));
    }
    QString text;
    EXPECT_EQ(kindOf([&] { db::Database::open(db::ConnectionInfo::sqlite(foreign)); }, &text),
              DbErrorKind::NotADatabase);
    EXPECT_TRUE(text.contains(QLatin1String("not a database"))) << text.toStdString();

    // A database whose table pages were overwritten: the header is intact, the b-tree is not.
    const QString damaged = dir.filePath(QStringLiteral("kaputt.db"));
    {
        auto db = db::Database::open(db::ConnectionInfo::sqlite(damaged));
        // With a rollback journal the committed rows are in the main file, not in a WAL file
        // beside it, so overwriting the main file hits them.
        db->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)"));
        db->begin();
        // 500 texts of 100 characters take at least 50,000 bytes, more than twelve blocks of 4096,
        // so there is plenty to overwrite behind the first one.
        for (int i = 1; i <= 500; ++i)
            db->exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {i, QString(100, QLatin1Char('x'))});
        db->commit();
    }
    {
        QFile f(damaged);
        // WriteOnly alone would truncate the file; ReadWrite keeps its content and size.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        // Starts at 1 to leave the first 4096 bytes, with the file header, as they are.
        for (qint64 page = 1; page * pageSize < f.size(); ++page) {
            f.seek(page * pageSize);
            f.write(QByteArray(int(pageSize), '\x5a'));
        }
    }
    // Opening has to succeed here; the damage may only show when a query reaches the overwritten
    // pages.
    auto db = db::Database::open(db::ConnectionInfo::sqlite(damaged));
    // The sum needs v of each row, so the query cannot avoid the damaged pages.
    EXPECT_EQ(kindOf([&] { db->scalar(QStringLiteral("SELECT SUM(LENGTH(v)) FROM t")); }), DbErrorKind::Corrupt);
}

}  // namespace
