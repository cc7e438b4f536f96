/*
 * Checks how a tenant's database is made, opened and refused, on real files in temporary folders
 * and, in the parameterised suites, on the engines the test support lists. createTenantFolder
 * fills a new database through the function registered with setTenantDatabaseCreator; that
 * registration outlives a test, so the tests that set it end by registering an empty one.
 * openExistingTenant returns either a database or null with a message, and a refusal must leave
 * what it found untouched. The remaining tests cover the server configuration, the scoped
 * application context, the label tables, and the change log with its lock wait.
 */
#include "frame/core/AppContext.h"
#include "frame/core/Constants.h"
#include "frame/core/GlobDoku.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "tests/frame/core/CoreTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo::frame;
using mivo::test::fileBytes;
using mivo::test::writeFile;

namespace {

TEST(NewTenant, CreatesTheFolderWithADatabaseOnce) {
    QTemporaryDir parent;
    int calls = 0;
    setTenantDatabaseCreator([&](mivo::db::Database& db) {
        ++calls;
        db.exec(QStringLiteral("CREATE TABLE \"probe\" (\"x\" INTEGER)"));
        db.nextId(QStringLiteral("probe"), QStringLiteral("x"));  // makes the key-counter companion
    });
    // Neither neu nor tiefer exists yet, so the creation has to make the whole path. The umlaut
    // and the hyphen are allowed in a tenant name, which is appended to daten after a dot.
    const auto created = createTenantFolder(parent.filePath(QStringLiteral("neu/tiefer")), QStringLiteral("Müller-2"));
    ASSERT_TRUE(created.ok) << created.message.toStdString();
    EXPECT_EQ(QFileInfo(created.folder).fileName(), QStringLiteral("daten.Müller-2"));
    // Only the database and its key counters remain, under the tenant's file name.
    EXPECT_EQ(QDir(created.folder).entryList(QDir::Files),
              (QStringList{kTenantDatabaseFile, mivo::db::Database::idCounterFile(kTenantDatabaseFile)}));
    {
        auto db = mivo::db::Database::open(
            mivo::db::ConnectionInfo::sqlite(QDir(created.folder).filePath(kTenantDatabaseFile)));
        EXPECT_TRUE(db->tableExists(QStringLiteral("probe")));
        // This row is the marker for the second creation: a count of 1 afterwards shows that the
        // table was neither made again nor emptied. The block closes the connection before that
        // attempt.
        db->exec(QStringLiteral("INSERT INTO \"probe\" VALUES (1)"));
    }
    // A second creation refuses and leaves the existing tenant as it is.
    const auto again = createTenantFolder(parent.filePath(QStringLiteral("neu/tiefer")), QStringLiteral("Müller-2"));
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.message.contains(QStringLiteral("bereits")));
    {
        auto db = mivo::db::Database::open(
            mivo::db::ConnectionInfo::sqlite(QDir(created.folder).filePath(kTenantDatabaseFile)));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM \"probe\"")).toInt(), 1);
    }
    // The refusal comes before the creator runs. This has to be checked here, since the creation
    // below calls the creator again and would make it 2.
    EXPECT_EQ(calls, 1);

    // An empty name is valid and stands for the standard tenant, whose folder is plain daten
    // without a dot.
    const auto standard = createTenantFolder(parent.path(), {});
    ASSERT_TRUE(standard.ok);
    EXPECT_EQ(QFileInfo(standard.folder).fileName(), QStringLiteral("daten"));
    // The creator captures the local counter by reference, so it must be unregistered before this
    // function returns.
    setTenantDatabaseCreator({});
}

TEST(NewTenant, RefusesUnsafeNamesAndLeavesNothingAfterAFailure) {
    QTemporaryDir parent;
    // Path separators, dots and blanks are refused wherever they stand. The single blank matters
    // on its own: trimmed to an empty name it would pass as the standard tenant.
    for (const char* name : {"../x", "a/b", "a\\b", "a.b", " ", "x y"}) {
        const auto result = createTenantFolder(parent.path(), QString::fromUtf8(name));
        EXPECT_FALSE(result.ok) << name;
        EXPECT_TRUE(result.message.contains(QStringLiteral("ungültig"))) << name;
    }
    // Refusal happens before anything is made on disk, so not even an empty folder may show up
    // here.
    EXPECT_TRUE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // The first statement succeeds and the second fails on a table that does not exist, so the
    // failure strikes when the database already has content that must be cleared away.
    setTenantDatabaseCreator([](mivo::db::Database& db) {
        db.exec(QStringLiteral("CREATE TABLE \"t\" (\"x\" INTEGER)"));
        db.exec(QStringLiteral("SELECT * FROM \"fehlt\""));
    });
    const auto failed = createTenantFolder(parent.path(), QStringLiteral("kaputt"));
    setTenantDatabaseCreator({});
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.contains(QStringLiteral("konnte nicht angelegt werden")));
    EXPECT_FALSE(holdsDatabase(failed.folder));
    EXPECT_TRUE(QDir(failed.folder).entryList(QDir::Files).isEmpty()) << "no half-made database";
}

// A folder where a former tenant's database was removed but its companions stayed: the old key
// counter would hand out keys the new tenant's rows hold, an old journal would be played into it.
TEST(NewTenant, IntoAFolderAFormerTenantLeftItsCompanionsIn) {
    QTemporaryDir parent;
    const QString folder = QDir(parent.path()).filePath(QStringLiteral("daten"));
    const QString target = QDir(folder).filePath(kTenantDatabaseFile);
    // The folder must exist before the database is opened in it, as SQLite creates a missing file
    // but no missing directories.
    QDir().mkpath(folder);
    {
        auto old = mivo::db::Database::open(mivo::db::ConnectionInfo::sqlite(target));
        old->nextId(QStringLiteral("probe"), QStringLiteral("x"));  // a counter that starts over
    }
    // Removes the database alone; its key counter stays beside it. The block above has closed the
    // connection, without which Windows would not let the file go.
    ASSERT_TRUE(QFile::remove(target));
    writeFile(target + QStringLiteral("-journal"), "alt");
    setTenantDatabaseCreator([](mivo::db::Database& db) {
        mivo::test::makeTenantTables(db);
        db.exec(QStringLiteral("CREATE TABLE \"probe\" (\"x\" INTEGER NOT NULL PRIMARY KEY)"));
        // Draws five keys while the tenant is still being made. The counter that recorded them has
        // to end up beside the finished database, in place of the old one.
        for (int i = 0; i < 5; ++i)
            db.exec(QStringLiteral("INSERT INTO \"probe\" VALUES (?)"), {db.nextId(QStringLiteral("probe"), QStringLiteral("x"))});
    });
    const auto created = createTenantFolder(parent.path(), {});
    setTenantDatabaseCreator({});
    ASSERT_TRUE(created.ok) << created.message.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{kTenantDatabaseFile, mivo::db::Database::idCounterFile(kTenantDatabaseFile)}))
        << "no working files left, no old journal";
    auto db = mivo::db::Database::open(mivo::db::ConnectionInfo::sqlite(target));
    const qint64 id = db->nextId(QStringLiteral("probe"), QStringLiteral("x"));
    // The old counter had handed out one key only. Had it survived, the next key would fall among
    // the five already used, for example 2 after 1, and the insert below would break the primary
    // key.
    EXPECT_GT(id, 5);
    EXPECT_NO_THROW(db->exec(QStringLiteral("INSERT INTO \"probe\" VALUES (?)"), {id}));
}

TEST(NewTenant, AFileInTheWayIsAFailureAndLeavesNothingBehind) {
    // The blocker is a path below the tenant folder that is made as directories. Its first part
    // takes the name of a file the creation needs, and because it holds belegt it is not empty and
    // cannot simply be removed or replaced.
    struct Case { const char* name; const char* blocker; const char* messagePart; };
    const Case cases[] = {
        {"the database name is taken by a folder", "mivo.db/belegt", "umbenannt"},
        {"an old key counter cannot be removed", "mivo.db.ids/belegt", "kann nicht entfernt werden"},
    };
    setTenantDatabaseCreator([](mivo::db::Database& db) {
        mivo::test::makeTenantTables(db);
        db.nextId(QStringLiteral("probe"), QStringLiteral("x"));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir parent;
        const QString folder = QDir(parent.path()).filePath(QStringLiteral("daten"));
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QString::fromLatin1(c.blocker))));
        const auto result = createTenantFolder(parent.path(), {});
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.messagePart))) << result.message.toStdString();
        // The filter lists files only, so the blocking folder does not count; whatever appears
        // here was left by the failed creation.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "no working files, no counters of their own";
    }
    setTenantDatabaseCreator({});
}

// What is not a tenant is refused as it is, with the file and what to do in the message.
TEST(OpenExistingTenant, RefusesWhatIsNoTenantAndChangesNothing) {
    // arrange puts the unsuitable thing at the given path, or nothing at all for the missing file;
    // reason is the part of the message that tells this case from the others.
    struct Case {
        const char* name;
        std::function<void(const QString& file)> arrange;
        const char* reason;
    };
    // Makes a real SQLite file and closes it again on return, so that the bytes compared later are
    // settled. An empty statement leaves the database without any table.
    const auto sqliteFile = [](const QString& file, const QString& statement) {
        auto db = mivo::db::Database::open(mivo::db::ConnectionInfo::sqlite(file));
        if (!statement.isEmpty())
            db->exec(statement);
        db->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));  // a WAL switch would show in the header
    };
    const std::vector<Case> cases = {
        {"missing", [](const QString&) {}, "Die Datei gibt es nicht."},
        {"empty file", [](const QString& f) { writeFile(f); }, "Die Datei ist leer."},
        {"text", [](const QString& f) { writeFile(f, "kaputt"); }, "Die Datei ist keine SQLite-Datenbank."},
        {"damaged database",
         [&](const QString& f) {
             sqliteFile(f, QStringLiteral("CREATE TABLE \"sys_schema\" (\"id\" INTEGER)"));
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // An SQLite file starts with a header of 100 bytes. Writing from offset 100 to 299
             // leaves that header whole, so the file is still recognised as SQLite and must be
             // reported as damaged, not as something else.
             file.seek(100);
             file.write(QByteArray(200, '\xff'));  // the schema page behind the header
         },
         "Die Datei ist beschädigt."},
        {"database of another program",
         [&](const QString& f) { sqliteFile(f, QStringLiteral("CREATE TABLE \"kunden\" (\"nr\" INTEGER)")); },
         "Die Datenbank enthält die Tabellen des Programms nicht."},
        {"database without tables", [&](const QString& f) { sqliteFile(f, {}); },
         "Die Datenbank enthält die Tabellen des Programms nicht."},
        {"a folder", [](const QString& f) { QDir().mkpath(f); }, "Das ist keine Datei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(kTenantDatabaseFile);
        c.arrange(file);
        // Taken after arrange, as the state a refusal must preserve. Folders are listed too, which
        // covers the case where a folder has the database's name.
        const QStringList filesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray before = fileBytes(file);
        QString message;
        EXPECT_EQ(openExistingTenant(mivo::db::ConnectionInfo::sqlite(file), message), nullptr);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Die Datei wurde nicht verändert."))) << message.toStdString();
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore)
            << "no file made, no journal, no key counters";
    }
}

// Empty on purpose: it only carries the engine as the test parameter.
class OpenTenantOnEngines : public ::testing::TestWithParam<mivo::db::Engine> {};

TEST_P(OpenTenantOnEngines, ATenantOpensAndADatabaseWithoutItsTablesIsRefused) {
    mivo::test::ScratchDatabase scratch(GetParam());
    {
        auto db = scratch.connect();
        db->exec(QStringLiteral("CREATE TABLE \"kunden\" (\"nr\" INTEGER)"));
    }
    QString message;
    EXPECT_EQ(openExistingTenant(scratch.info(), message), nullptr);
    EXPECT_TRUE(message.contains(QStringLiteral("enthält die Tabellen des Programms nicht"))) << message.toStdString();
    {
        auto db = scratch.connect();
        EXPECT_FALSE(db->tableExists(QStringLiteral("mivo_ids"))) << "nothing made in a foreign database";
        EXPECT_FALSE(db->tableExists(kTenantStampTable));
        // The same database that was just refused now gets the program's tables, so these alone
        // make the difference between the refusal above and the success below.
        mivo::test::makeTenantTables(*db);
    }
    // Emptied so that the check after opening shows that a success writes no message, rather than
    // finding the old refusal.
    message.clear();
    auto tenant = openExistingTenant(scratch.info(), message);
    ASSERT_NE(tenant, nullptr) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    // Drawing a key proves that the returned connection can write and has its key counters, which
    // the refused attempt had not made.
    EXPECT_GT(tenant->nextId(QStringLiteral("kunden"), QStringLiteral("nr")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenTenantOnEngines, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

TEST(NewTenant, ServerConfigurationNamesTheConnectionButNoPassword) {
    QTemporaryDir folder;
    // The port differs from PostgreSQL's usual 5432, so a value of 6543 can only come from this
    // file. The DBPW line is there to show that a password in it is not taken over.
    writeFile(QDir(folder.path()).filePath(kServerConfigFile),
              "[Connection]\r\nServer=db.firma.local\r\nPort=6543\r\nDatabase=mivo_a\r\nUser=anna\r\n"
              "DBPW=geheim\r\n");
    mivo::db::ConnectionInfo info;
    QString message;
    ASSERT_TRUE(tenantConnection(folder.path(), info, message));
    EXPECT_EQ(info.engine, mivo::db::Engine::PostgreSQL);
    EXPECT_EQ(info.host, QStringLiteral("db.firma.local"));
    EXPECT_EQ(info.port, 6543);
    EXPECT_EQ(info.database, QStringLiteral("mivo_a"));
    EXPECT_EQ(info.user, QStringLiteral("anna"));
    EXPECT_TRUE(info.password.isEmpty()) << "passwords come from the client's password file";
    // A folder with only a server configuration counts as holding a database, though no database
    // file lies in it.
    EXPECT_TRUE(holdsDatabase(folder.path()));
}

TEST(AppContext, ScopedContextReplacesAndRestores) {
    appContext().user.cusername = QStringLiteral("Prozess");
    {
        // The scope starts with default values and not with a copy of the outer context. While it
        // lives, appContext() returns the scope's own object, so the name set below never reaches
        // the outer one.
        ScopedAppContext scope;
        EXPECT_FALSE(appContext().user.ldarfnichtpreis) << "never logged in: prices visible";
        EXPECT_EQ(appContext().nav.cparentform, QStringLiteral("nix"));
        EXPECT_EQ(appContext().options.gnscalepricecount, 9);
        appContext().user.cusername = QStringLiteral("Test");
        EXPECT_EQ(&appContext(), &scope.context());
    }
    EXPECT_EQ(appContext().user.cusername, QStringLiteral("Prozess"));
    // The outer context is shared by the whole process, so it goes back to its defaults for the
    // tests that follow.
    appContext() = AppContext{};
}

TEST(AppContext, TablesOfTexts) {
    EXPECT_EQ(aplantext(1), QStringLiteral("Begonnen"));
    EXPECT_EQ(aplantext(3), QStringLiteral("Unterbrochen"));
    EXPECT_TRUE(aplanGesperrt(3) && aplanGesperrt(4));
    EXPECT_FALSE(aplanGesperrt(1) || aplanGesperrt(7));
    EXPECT_EQ(aplantext(14), QStringLiteral("Überstundenausgleich"));
    // An empty text and the text for not begun are different answers: 17 gives the first, while 0
    // and 21 both give the second.
    EXPECT_EQ(aplantext(17), QString());
    EXPECT_EQ(aplantext(0), QStringLiteral("Nicht begonnen"));
    EXPECT_EQ(aplantext(21), QStringLiteral("Nicht begonnen"));
    EXPECT_EQ(kopieLabel(1), QString());
    // The count includes the original, so the label is one lower: 2 gives the first copy, 4 the
    // third, and 1 gets no label.
    EXPECT_EQ(kopieLabel(2), QStringLiteral("1. Kopie"));
    EXPECT_EQ(kopieLabel(4), QStringLiteral("3. Kopie"));
}

class TenantTables : public ::testing::TestWithParam<mivo::db::Engine> {};

TEST_P(TenantTables, ChangeLogRowsAndLockWaits) {
    mivo::test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    const bool pg = GetParam() == mivo::db::Engine::PostgreSQL;
    // glo_ddate has no default, so append must supply it. The text widths bind on PostgreSQL only;
    // SQLite's TEXT takes any length.
    db->exec(QStringLiteral("CREATE TABLE \"globdoku\" (\"glo_nid\" INTEGER PRIMARY KEY, "
                            "\"row_version\" INTEGER NOT NULL DEFAULT 0, \"row_deleted\" %1 NOT NULL "
                            "DEFAULT %2, \"glo_nuser\" INTEGER NOT NULL DEFAULT 0, \"glo_cpc\" %3 NOT "
                            "NULL DEFAULT '', \"glo_ddate\" %4 NOT NULL, \"glo_cdoku\" %5 NOT NULL "
                            "DEFAULT '')")
                 .arg(pg ? "boolean" : "INTEGER", pg ? "false" : "0",
                      pg ? "varchar(55)" : "TEXT", pg ? "date" : "TEXT",
                      pg ? "varchar(45)" : "TEXT"));
    DatabaseGlobDoku sink(*db);
    // 60 characters go into a field of 45. PostgreSQL would reject the insert and SQLite would
    // keep all 60, so the 45 read back below show that append itself cuts the text.
    sink.append({3, QStringLiteral("PC1 # anna"), QDate(2025, 6, 2), QString(60, QLatin1Char('g'))});
    // The workstation is a null string, yet glo_cpc is NOT NULL: it has to be stored as an empty
    // text for the insert to succeed.
    sink.append({4, {}, QDate(2025, 6, 3), QStringLiteral("Grund")});
    QSqlQuery q = db->exec(QStringLiteral("SELECT \"glo_nid\", \"glo_nuser\", \"glo_cpc\", \"glo_ddate\", "
                                          "\"glo_cdoku\" FROM \"globdoku\" ORDER BY \"glo_nid\""));
    ASSERT_TRUE(q.next());
    const qint64 first = q.value(0).toLongLong();
    EXPECT_NE(first, 0);
    EXPECT_EQ(q.value(1).toInt(), 3);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("PC1 # anna"));
    EXPECT_EQ(q.value(3).toDate(), QDate(2025, 6, 2));
    EXPECT_EQ(q.value(4).toString(), QString(45, QLatin1Char('g')));
    ASSERT_TRUE(q.next());
    // Keys rise in the order of the append calls, which is also why sorting by glo_nid returns the
    // rows in that order.
    EXPECT_GT(q.value(0).toLongLong(), first);
    EXPECT_EQ(q.value(2).toString(), QString());

    SessionOptions options;
    // One option in seconds reaches each engine in its own form: PostgreSQL shows 3s as its
    // lock_timeout, SQLite counts busy_timeout in milliseconds and shows 3000.
    options.lockRetrySeconds = 3;
    applySessionOptions(*db, options);
    if (pg)
        EXPECT_EQ(db->scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("3s"));
    else
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 3000);
}

INSTANTIATE_TEST_SUITE_P(Engines, TenantTables, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
