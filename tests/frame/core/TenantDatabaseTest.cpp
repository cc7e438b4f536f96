#include "frame/core/AppContext.h"
#include "frame/core/Constants.h"
#include "frame/core/GlobDoku.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "tests/frame/core/CoreTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo::frame;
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
    EXPECT_EQ(calls, 1);

    const auto standard = createTenantFolder(parent.path(), {});
    ASSERT_TRUE(standard.ok);
    EXPECT_EQ(QFileInfo(standard.folder).fileName(), QStringLiteral("daten"));
    setTenantDatabaseCreator({});
}

TEST(NewTenant, RefusesUnsafeNamesAndLeavesNothingAfterAFailure) {
    QTemporaryDir parent;
    for (const char* name : {"../x", "a/b", "a\\b", "a.b", " ", "x y"}) {
        const auto result = createTenantFolder(parent.path(), QString::fromUtf8(name));
        EXPECT_FALSE(result.ok) << name;
        EXPECT_TRUE(result.message.contains(QStringLiteral("ungültig"))) << name;
    }
    EXPECT_TRUE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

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

TEST(NewTenant, ServerConfigurationNamesTheConnectionButNoPassword) {
    QTemporaryDir folder;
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
    EXPECT_TRUE(holdsDatabase(folder.path()));
}

TEST(AppContext, ScopedContextReplacesAndRestores) {
    appContext().user.cusername = QStringLiteral("Prozess");
    {
        ScopedAppContext scope;
        EXPECT_FALSE(appContext().user.ldarfnichtpreis) << "never logged in: prices visible";
        EXPECT_EQ(appContext().nav.cparentform, QStringLiteral("nix"));
        EXPECT_EQ(appContext().options.gnscalepricecount, 9);
        appContext().user.cusername = QStringLiteral("Test");
        EXPECT_EQ(&appContext(), &scope.context());
    }
    EXPECT_EQ(appContext().user.cusername, QStringLiteral("Prozess"));
    appContext() = AppContext{};
}

TEST(AppContext, TablesOfTexts) {
    EXPECT_EQ(aplantext(1), QStringLiteral("Begonnen"));
    EXPECT_EQ(aplantext(3), QStringLiteral("\\Unterbrochen"));
    EXPECT_EQ(aplantext(14), QStringLiteral("Überstundenausgleich"));
    EXPECT_EQ(aplantext(17), QString());
    EXPECT_EQ(aplantext(0), QStringLiteral("Nicht begonnen"));
    EXPECT_EQ(aplantext(21), QStringLiteral("Nicht begonnen"));
    EXPECT_EQ(kopieLabel(1), QString());
    EXPECT_EQ(kopieLabel(2), QStringLiteral("1. Kopie"));
    EXPECT_EQ(kopieLabel(4), QStringLiteral("3. Kopie"));
}

class TenantTables : public ::testing::TestWithParam<mivo::db::Engine> {};

TEST_P(TenantTables, ChangeLogRowsAndLockWaits) {
    mivo::test::ScratchDatabase scratch(GetParam());
    auto db = scratch.connect();
    const bool pg = GetParam() == mivo::db::Engine::PostgreSQL;
    db->exec(QStringLiteral("CREATE TABLE \"globdoku\" (\"glo_nid\" INTEGER PRIMARY KEY, "
                            "\"row_version\" INTEGER NOT NULL DEFAULT 0, \"row_deleted\" %1 NOT NULL "
                            "DEFAULT %2, \"glo_nuser\" INTEGER NOT NULL DEFAULT 0, \"glo_cpc\" %3 NOT "
                            "NULL DEFAULT '', \"glo_ddate\" %4 NOT NULL, \"glo_cdoku\" %5 NOT NULL "
                            "DEFAULT '')")
                 .arg(pg ? "boolean" : "INTEGER", pg ? "false" : "0",
                      pg ? "varchar(55)" : "TEXT", pg ? "date" : "TEXT",
                      pg ? "varchar(45)" : "TEXT"));
    DatabaseGlobDoku sink(*db);
    sink.append({3, QStringLiteral("PC1 # anna"), QDate(2025, 6, 2), QString(60, QLatin1Char('g'))});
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
    EXPECT_GT(q.value(0).toLongLong(), first);
    EXPECT_EQ(q.value(2).toString(), QString());

    SessionOptions options;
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
