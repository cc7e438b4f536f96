// The schema tool as a user types it: only --neu creates; what is not a tenant is refused with a
// German message and a non-zero exit, and the file stays exactly as it was.
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

// Starts the built schema tool as a process of its own and checks its exit code, its message and
// what it left behind. runTool() turns one call into a ToolRun, writeBytes() and sqliteFile()
// prepare the target, and checksum() is taken before and after the call to show that a refused
// target is unchanged. The first test works on files in a temporary folder. The second works on a
// scratch PostgreSQL database and counts its tables instead.
struct ToolRun {
    // Stays at -1 when the tool does not start, crashes or runs too long, so a check for 0 or for
    // 1 fails in each of these cases.
    int exitCode = -1;
    QString output;  // standard error, then standard output
};

// A server database is named through PGDATABASE, the variable libpq reads, and not through an
// argument. The other connection settings are inherited from the environment of the test.
ToolRun runTool(const QStringList& args, const QString& pgDatabase = {}) {
    // The tool is built with this test binary, two folders up and into schema/.
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../../schematool/mivo_schema_tool");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a name, a PGDATABASE that is already set stays in force.
    if (!pgDatabase.isEmpty())
        env.insert(QStringLiteral("PGDATABASE"), pgDatabase);
    p.setProcessEnvironment(env);
    p.start(tool, args);
    ToolRun run;
    // The limit is two minutes. A tool still running then is killed when p is destroyed on return.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = p.exitCode();
    run.output = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    return run;
}

// Checksum of a file; "fehlt" when there is none.
QByteArray checksum(const QString& path) {
    QFile f(path);
    // A file that cannot be opened counts as missing. An empty file is different: it has a real
    // checksum.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("fehlt");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// ASSERT_TRUE needs a function returning void and leaves only this helper; the calling test goes
// on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A SQLite file in rollback-journal mode, so that opening it for writing would show in its header.
void sqliteFile(const QString& path, const QString& statement) {
    auto db = db::Database::open(db::ConnectionInfo::sqlite(path));
    db->exec(statement);
    db->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

// The tenant made first serves twice more: as the source of the copy that --neu must refuse, and
// at the end as the one file that --update must accept.
TEST(SchemaTool, RefusesWhatIsNoTenantAndCreatesOnlyWithNeu) {
    QTemporaryDir dir;
    const QString tenant = dir.filePath(QStringLiteral("mandant.db"));
    const ToolRun made = runTool({QStringLiteral("--neu"), tenant});
    // Stops here on failure, since the later steps need this file.
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    EXPECT_TRUE(made.output.contains(QStringLiteral("Neuer Mandant angelegt")));
    { db::Database::open(db::ConnectionInfo::sqlite(tenant))->exec(QStringLiteral("PRAGMA journal_mode = DELETE")); }

    struct Case {
        const char* name;
        const char* mode;
        // Puts the target into its starting state; for the missing file it does nothing.
        std::function<void(const QString&)> arrange;
        int exitCode;
        const char* messagePart;
    };
    // The foreign database appears under both modes with different messages: --update misses the
    // tables of the program, while --neu objects to finding tables at all.
    const std::vector<Case> cases = {
        {"update of a missing file (a typo)", "--update", [](const QString&) {}, 1, "Die Datei gibt es nicht."},
        {"update of an empty file", "--update", [](const QString& f) { writeBytes(f, {}); }, 1, "Die Datei ist leer."},
        {"update of a text file", "--update", [](const QString& f) { writeBytes(f, "kein Mandant"); }, 1,
         "Die Datei ist keine SQLite-Datenbank."},
        {"update of another program's database", "--update",
         [](const QString& f) { sqliteFile(f, QStringLiteral("CREATE TABLE \"kunden\" (\"nr\" INTEGER)")); }, 1,
         "Die Datenbank enthält die Tabellen des Programms nicht."},
        {"new tenant over an existing tenant", "--neu",
         [&](const QString& f) { ASSERT_TRUE(QFile::copy(tenant, f)); }, 1, "enthält bereits Tabellen"},
        {"new tenant over another program's database", "--neu",
         [](const QString& f) { sqliteFile(f, QStringLiteral("CREATE TABLE \"kunden\" (\"nr\" INTEGER)")); }, 1,
         "enthält bereits Tabellen"},
        {"new tenant over a text file", "--neu", [](const QString& f) { writeBytes(f, "kein Mandant"); }, 1,
         "ist keine lesbare SQLite-Datenbank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("ziel.db"));
        // All cases use the same path. A leftover would spoil the missing-file case, and
        // QFile::copy does not overwrite an existing file.
        QFile::remove(file);
        c.arrange(file);
        // Taken after arrange, so it is the state the tool finds.
        const QByteArray before = checksum(file);
        const ToolRun run = runTool({QString::fromLatin1(c.mode), file});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output.toStdString();
        // The expected parts contain umlauts and are therefore read as UTF-8, as is the output in
        // runTool().
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.messagePart))) << run.output.toStdString();
        // The message must name the file as the platform writes it, with backslashes on Windows.
        EXPECT_TRUE(run.output.contains(QDir::toNativeSeparators(file))) << run.output.toStdString();
        // For the missing file both sides are "fehlt", so this also shows that none was created.
        EXPECT_EQ(checksum(file), before);
        // Neither a write-ahead log nor an id counter file may be left beside a refused target.
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(db::Database::idCounterFile(file)));
    }
    // Shows that --update does accept a tenant, so the refusals above come from the targets. It
    // runs last because the copy case needs the tenant as --neu left it.
    const ToolRun update = runTool({QStringLiteral("--update"), tenant});
    EXPECT_EQ(update.exitCode, 0) << "a tenant is updated: " << update.output.toStdString();
}

TEST(SchemaTool, RefusesAServerDatabaseWithoutTheTenantsTables) {
    // With fewer than two engines there is no server to test against.
    if (test::engines().size() < 2)
        GTEST_SKIP() << "no PostgreSQL in this run";
    test::ScratchDatabase scratch(db::Engine::PostgreSQL);
    // Connects anew for each count, so it sees what the process of the tool has committed.
    const auto tables = [&] {
        return scratch.connect()
            ->scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()"))
            .toInt();
    };
    const ToolRun update = runTool({QStringLiteral("--update-pg")}, scratch.info().database);
    EXPECT_EQ(update.exitCode, 1);
    EXPECT_TRUE(update.output.contains(QStringLiteral("enthält die Tabellen des Programms nicht"))) << update.output.toStdString();
    EXPECT_EQ(tables(), 0) << "nothing made";

    // A copy from a SQLite file that is not there makes no file and copies nothing.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.db"));
    const ToolRun copy = runTool({QStringLiteral("--kopie-pg"), missing}, scratch.info().database);
    EXPECT_EQ(copy.exitCode, 1);
    EXPECT_TRUE(copy.output.contains(QStringLiteral("Die Datei gibt es nicht."))) << copy.output.toStdString();
    // SQLite creates a missing file when it is opened in the usual way; the tool has to look
    // before it opens.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(tables(), 0);

    // This works only because both refusals above left the database without tables.
    const ToolRun made = runTool({QStringLiteral("--neu-pg")}, scratch.info().database);
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    EXPECT_EQ(runTool({QStringLiteral("--update-pg")}, scratch.info().database).exitCode, 0);
    // Counted after the update, so the last comparison measures the second --neu-pg alone.
    const int count = tables();
    const ToolRun again = runTool({QStringLiteral("--neu-pg")}, scratch.info().database);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.output.contains(QStringLiteral("enthält bereits Tabellen"))) << again.output.toStdString();
    // An equal count shows that the refused call added and dropped nothing on balance.
    EXPECT_EQ(tables(), count);
}

}  // namespace
