#include "platform/db/Database.h"
#include "platform/db/TextMatch.h"
#include "platform/os/FileSystemKind.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <functional>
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

// Reading a result row by row while writing over the same connection is a common loop (price
// refreshes, renumbering); every row must arrive, on both engines.
TEST_P(DatabaseTest, AResultIsReadWholeWhileOtherStatementsRunOnTheConnection) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER, v INTEGER)"));
    for (int i = 1; i <= 5; ++i)
        db->exec(QStringLiteral("INSERT INTO t VALUES (?, 0)"), {i});
    QSqlQuery rows = db->exec(QStringLiteral("SELECT id FROM t ORDER BY id"));
    int seen = 0;
    while (rows.next()) {
        ++seen;
        db->exec(QStringLiteral("UPDATE t SET v = 1 WHERE id = ?"), {rows.value(0)});
        db->execCached(QStringLiteral("SELECT COUNT(*) FROM t WHERE v = ?"), {1});
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT v FROM t WHERE id = ?"), {rows.value(0)}).toInt(), 1);
    }
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE v = 1")).toInt(), 5);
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

// A reader holding rows relies on the count: every way of writing moves it, reads never do.
TEST_P(DatabaseTest, TheWriteCountMovesWithEveryWriteAndRollbackButNotWithReads) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE t (v INTEGER)"));
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?)");
    struct Step {
        const char* what;
        std::function<void()> run;
        bool writes;
    };
    const std::vector<Step> steps = {
        {"select", [&] { db->exec(QStringLiteral("  SELECT COUNT(*) FROM t")); }, false},
        {"cached select", [&] { db->execCached(QStringLiteral("SELECT v FROM t WHERE v = ?"), {1}).finish(); }, false},
        {"scalar", [&] { db->scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE v > ?"), {0}); }, false},
        {"insert", [&] { db->exec(insert, {1}); }, true},
        {"cached update", [&] { db->execCached(QStringLiteral("UPDATE t SET v = ? WHERE v = 1"), {2}); }, true},
        {"deferred insert", [&] {
             db::Transaction tx(*db);
             db->insertDeferred(insert, {3});
             tx.commit();
         }, true},
        {"rollback", [&] {
             db->begin();
             db->rollback();
         }, true},
    };
    for (const Step& s : steps) {
        const quint64 before = db->writeCount();
        s.run();
        EXPECT_EQ(db->writeCount() != before, s.writes) << s.what;
    }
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

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const QString kTable = QStringLiteral("kunde");
const QString kKey = QStringLiteral("kun_nid");

void createKeyedTable(db::Database& db) {
    db.exec(QStringLiteral("CREATE TABLE \"kunde\" (\"kun_nid\" INTEGER NOT NULL PRIMARY KEY)"));
}

void insertKey(db::Database& db, qint64 id) {
    db.exec(QStringLiteral("INSERT INTO \"kunde\" (\"kun_nid\") VALUES (?)"), {id});
}

}  // namespace

// The counters are lost, lag behind the rows (a tenant restored or copied without them, rows
// imported) or belong to another tenant: the next key is still above every row, and the row saves.
TEST_P(DatabaseTest, AKeyIsDrawnAboveEveryRowWhateverBecameOfTheCounter) {
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    struct Case {
        const char* name;
        bool sqliteOnly;
        std::function<void(const test::ScratchDatabase&)> damage;
        QByteArray setAside;  // what the damaged counter file held, kept beside it
    };
    const auto counterFile = [](const test::ScratchDatabase& s) { return db::Database::idCounterFile(s.info().path); };
    const QByteArray garbage("kein Zähler, sondern Text", 26);
    const std::vector<Case> cases = {
        {"counter behind the rows", false, [](const test::ScratchDatabase&) {}, {}},
        {"counter lost", false,
         [&](const test::ScratchDatabase& s) {
             if (s.info().engine == db::Engine::SQLite) {
                 ASSERT_TRUE(QFile::remove(counterFile(s)));
             } else {
                 s.connect()->exec(QStringLiteral("DELETE FROM \"mivo_ids\""));
             }
         },
         {}},
        {"counter of another tenant", false,
         [&](const test::ScratchDatabase& s) {
             if (s.info().engine == db::Engine::SQLite) {
                 test::ScratchDatabase other(db::Engine::SQLite);
                 other.connect()->nextId(kTable, kKey);
                 ASSERT_TRUE(QFile::remove(counterFile(s)));
                 ASSERT_TRUE(QFile::copy(counterFile(other), counterFile(s)));
             } else {
                 s.connect()->exec(QStringLiteral("UPDATE \"mivo_ids\" SET \"next_id\" = 1"));
             }
         },
         {}},
        {"counter file with garbage", true, [&](const test::ScratchDatabase& s) { writeBytes(counterFile(s), garbage); },
         garbage},
        {"counter file empty", true, [&](const test::ScratchDatabase& s) { writeBytes(counterFile(s), {}); }, {}},
        {"counter file of another layout", true,
         [&](const test::ScratchDatabase& s) {
             ASSERT_TRUE(QFile::remove(counterFile(s)));
             auto foreign = db::Database::open(db::ConnectionInfo::sqlite(counterFile(s)));
             foreign->exec(QStringLiteral("CREATE TABLE \"mivo_ids\" (\"name\" TEXT, \"wert\" INTEGER)"));
         },
         {}},
    };
    for (const Case& c : cases) {
        if (c.sqliteOnly && pg)
            continue;
        SCOPED_TRACE(c.name);
        test::ScratchDatabase scratch(GetParam());
        {
            auto db = scratch.connect();
            createKeyedTable(*db);
            for (int i = 0; i < 3; ++i)
                insertKey(*db, db->nextId(kTable, kKey));
            // rows that came without their counter: a restore, a copy, an import
            for (qint64 id = 4; id <= 40; ++id)
                insertKey(*db, id);
        }
        c.damage(scratch);
        auto db = scratch.connect();
        qint64 id = 0;
        ASSERT_NO_THROW(id = db->nextId(kTable, kKey));
        EXPECT_GT(id, 40);
        EXPECT_NO_THROW(insertKey(*db, id));
        EXPECT_GT(scratch.connect()->nextId(kTable, kKey), id) << "a second connection draws on from there";
        if (!c.setAside.isEmpty()) {
            EXPECT_EQ(fileBytes(counterFile(scratch) + QStringLiteral(".defekt")), c.setAside) << "nothing lost";
        }
    }
}

// Only SQLite keeps its counters in a file of their own.
TEST(IdCounterFile, ADamagedOneThatCannotBeSetAsideIsRefusedInGerman) {
    test::ScratchDatabase scratch(db::Engine::SQLite);
    auto db = scratch.connect();
    const QString counter = db::Database::idCounterFile(scratch.info().path);
    writeBytes(counter, QByteArray("kaputt"));
    // a folder where the damaged file would go: neither removable nor a target for a rename
    ASSERT_TRUE(QDir().mkpath(counter + QStringLiteral(".defekt/belegt")));
    try {
        db->nextId(kTable, kKey);
        FAIL() << "a key from a damaged counter";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Schlüsselzähler"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(counter)));
    }
    EXPECT_EQ(fileBytes(counter), QByteArray("kaputt"));
}

// Writes run on statements kept per text: the count of changed rows, a refused row and a table
// made anew between two runs of one text must come out as on a statement prepared each time.
TEST_P(DatabaseTest, AKeptWriteCountsItsRowsReportsAConstraintAndOutlivesATableMadeAnew) {
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER)"));
    const QString insert = QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)");
    const QString update = QStringLiteral("UPDATE t SET v = ? WHERE v = ?");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(db->execWrite(insert, {i, 0}), 1);
    EXPECT_EQ(db->execWrite(update, {7, 0}), 3);
    EXPECT_EQ(db->execWrite(update, {8, 0}), 0);
    try {
        db->execWrite(insert, {2, 0});
        ADD_FAILURE() << "a second row with key 2 was accepted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Constraint);
    }
    EXPECT_EQ(db->execWrite(insert, {4, 7}), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t WHERE v = 7")).toInt(), 4);
    db->exec(QStringLiteral("DROP TABLE t"));
    db->exec(QStringLiteral("CREATE TABLE t (extra VARCHAR(5), v INTEGER, id INTEGER PRIMARY KEY)"));
    EXPECT_EQ(db->execWrite(insert, {1, 5}), 1);
    EXPECT_EQ(db->execWrite(update, {6, 5}), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT v FROM t WHERE id = ?"), {1}).toInt(), 6);
}

// The connection dropped under the program (the server restarted it, the network was gone):
// reopened, it runs the kept statements, the engine's own functions and the key draws as
// before; with a transaction open it stays as it is, since that transaction's writes are lost.
TEST_P(DatabaseTest, AReopenedConnectionWorksAsBeforeButNotInsideATransaction) {
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    db->exec(QStringLiteral("CREATE TABLE t (id INTEGER, c VARCHAR(10))"));
    const QString zaehlen = QStringLiteral("SELECT COUNT(*) FROM t WHERE %1 = ?").arg(db::lowerSql(GetParam(), QStringLiteral("c")));
    db->exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {1, QStringLiteral("MÜLLER")});
    ASSERT_TRUE(db->execCached(zaehlen, {QStringLiteral("müller")}).next());
    db->execCached(zaehlen, {QStringLiteral("müller")}).finish();
    const qint64 ersterSchluessel = db->nextId(QStringLiteral("t"), QStringLiteral("id"));
    db->begin();
    EXPECT_FALSE(db->reconnect()) << "an open transaction must not be carried over";
    db->rollback();
    if (pg) {
        // Another session ends this one's server process: the statements after it fail as the
        // connection's, which the error handler offers to repeat.
        const qint64 pid = db->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        scratch.connect()->exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        for (int i = 0; i < 2; ++i) {
            try {
                db->scalar(QStringLiteral("SELECT 1"));
                ADD_FAILURE() << "a statement ran on the ended connection";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.kind(), db::DbErrorKind::Connection) << i << ": " << e.message().toStdString();
            }
        }
    }
    ASSERT_TRUE(db->reconnect());
    QSqlQuery& gezaehlt = db->execCached(zaehlen, {QStringLiteral("müller")});
    ASSERT_TRUE(gezaehlt.next());
    EXPECT_EQ(gezaehlt.value(0).toInt(), 1);
    gezaehlt.finish();
    EXPECT_GT(db->nextId(QStringLiteral("t"), QStringLiteral("id")), ersterSchluessel);
    db->exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {2, QStringLiteral("b")});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
    if (!pg) {
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, ::testing::ValuesIn(test::engines()),
                         test::EngineParamName());

TEST(JournalMode, NetworkFileSystemsGetTheRollbackJournal) {
    using os::FileSystemKind;
    struct Case { const char* type; quint64 magic; FileSystemKind kind; };
    const Case cases[] = {
        {"ext4", 0xEF53, FileSystemKind::Local},
        {"", 0xEF53, FileSystemKind::Local},
        {"", 0x58465342, FileSystemKind::Local},   // xfs
        {"", 0x01021994, FileSystemKind::Local},   // tmpfs
        {"btrfs", 0, FileSystemKind::Local},
        {"overlay", 0, FileSystemKind::Local},
        {"apfs", 0, FileSystemKind::Local},         // macOS
        {"fuseblk", 0x65735546, FileSystemKind::Local},  // ntfs-3g on a local disk
        {"", 0x6969, FileSystemKind::Network},     // NFS
        {"nfs4", 0, FileSystemKind::Network},
        {"", 0xFF534D42, FileSystemKind::Network}, // CIFS
        {"", 0xFE534D42, FileSystemKind::Network}, // SMB2
        {"", 0x517B, FileSystemKind::Network},     // SMB
        {"cifs", 0, FileSystemKind::Network},
        {"smbfs", 0, FileSystemKind::Network},     // macOS
        {"fuse.sshfs", 0x65735546, FileSystemKind::Network},
        {"fuse.rclone", 0x65735546, FileSystemKind::Network},
        {"", 0x65735546, FileSystemKind::Network}, // FUSE of unknown kind
        {"9p", 0x01021997, FileSystemKind::Network},
        {"", 0x00C36400, FileSystemKind::Network}, // Ceph
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::classifyFileSystem(QString::fromLatin1(c.type), c.magic), c.kind)
            << c.type << " 0x" << std::hex << c.magic;

    struct WindowsCase { const char* path; unsigned driveType; FileSystemKind kind; };
    const WindowsCase windows[] = {
        {"C:\\mivo\\daten\\mivo.db", 3, FileSystemKind::Local},      // DRIVE_FIXED
        {"E:\\daten\\mivo.db", 2, FileSystemKind::Local},              // DRIVE_REMOVABLE
        {"Z:\\daten\\mivo.db", 4, FileSystemKind::Network},            // DRIVE_REMOTE
        {"\\\\server\\freigabe\\mivo.db", 1, FileSystemKind::Network},  // UNC
        {"//server/freigabe/mivo.db", 0, FileSystemKind::Network},
        {"\\\\?\\UNC\\server\\freigabe\\mivo.db", 0, FileSystemKind::Network},
        {"\\\\?\\C:\\mivo.db", 3, FileSystemKind::Local},
    };
    for (const WindowsCase& c : windows)
        EXPECT_EQ(os::classifyWindowsPath(QString::fromLatin1(c.path), c.driveType), c.kind) << c.path;
}

namespace {
// The journal mode a file is opened with, read from its header: 1 = rollback journal, 2 = WAL.
int headerJournal(const QString& file) {
    const QByteArray header = fileBytes(file);
    return header.size() > 18 ? int(header.at(18)) : -1;
}
}  // namespace

TEST(JournalMode, WalOnALocalDiskRollbackJournalOnANetworkShare) {
    test::ScratchDatabase local(db::Engine::SQLite);
    {
        auto db = local.connect();
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        createKeyedTable(*db);
        db->nextId(kTable, kKey);
    }
    EXPECT_EQ(headerJournal(local.info().path), 2);

    test::ScratchDatabase share(db::Engine::SQLite);
    const QString shareFolder = share.folder();
    const os::FileSystemProbe previous = os::setFileSystemProbe([shareFolder](const QString& path) {
        return QFileInfo(path).absoluteFilePath().startsWith(shareFolder) ? os::FileSystemKind::Network
                                                                          : os::FileSystemKind::Local;
    });
    {
        auto db = share.connect();
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        createKeyedTable(*db);
        insertKey(*db, db->nextId(kTable, kKey));  // the key counters too
        EXPECT_FALSE(QFileInfo::exists(share.info().path + QStringLiteral("-wal")));
    }
    EXPECT_EQ(headerJournal(share.info().path), 1);
    EXPECT_EQ(headerJournal(db::Database::idCounterFile(share.info().path)), 1);
    // a file that was used with WAL before is switched when it is next opened on the share
    const QString moved = QDir(shareFolder).filePath(QStringLiteral("kopie.db"));
    ASSERT_TRUE(QFile::copy(local.info().path, moved));
    ASSERT_EQ(headerJournal(moved), 2);
    {
        auto db = db::Database::open(db::ConnectionInfo::sqlite(moved));
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    }
    EXPECT_EQ(headerJournal(moved), 1);
    os::setFileSystemProbe(previous);
}

TEST(JournalMode, AReadOnlyOpeningChangesNothing) {
    test::ScratchDatabase scratch(db::Engine::SQLite);
    {
        auto db = scratch.connect();
        createKeyedTable(*db);
        db->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    const QByteArray before = fileBytes(scratch.info().path);
    {
        auto db = db::Database::openReadOnly(scratch.info());
        EXPECT_TRUE(db->tableExists(kTable));
        EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO \"kunde\" VALUES (1)")), db::DbError);
    }
    EXPECT_EQ(fileBytes(scratch.info().path), before);
    const QString missing = QDir(scratch.folder()).filePath(QStringLiteral("fehlt.db"));
    EXPECT_THROW(db::Database::openReadOnly(db::ConnectionInfo::sqlite(missing)), db::DbError);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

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
