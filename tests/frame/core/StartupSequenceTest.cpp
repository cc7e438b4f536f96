/*
 * Runs the whole start-up in temporary folders and checks how it ends, what the login is given and
 * what is left on disk. A test arranges files and a StartEnvironment, then start() runs a new
 * sequence whose login callback copies parts of the context into the fixture. Several tests start
 * more than once in the same folders, because a later start depends on what an earlier one stored,
 * such as the data folder or the program stamp. The creator of tenant databases is set outside the
 * fixture's objects and therefore has to be cleared after each test. The closing part opens a
 * tenant once per database engine.
 */
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/StartupSequence.h"
#include "frame/core/TenantDatabase.h"
#include "frame/core/WorkstationFolder.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/ini/IniFile.h"
#include "tests/frame/core/CoreTestSupport.h"
#include "tests/support/TestDatabases.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo::frame;
using mivo::test::FakeStartupUi;
using mivo::test::makeTenant;
using mivo::test::writeFile;

namespace {

// A machine in temporary folders: program folder with its program file, the user's data
// folders and a temporary folder.
class Startup : public ::testing::Test {
public:
    void SetUp() override {
        // The file needs no real content, but it must exist: its folder counts as the program
        // folder, and its modification time becomes the stamp that decides about the pre-update.
        programFile = QDir(program.path()).filePath(QStringLiteral("mivo"));
        writeFile(programFile, "#!");
        setTenantDatabaseCreator(mivo::test::makeTenantTables);
    }
    void TearDown() override { setTenantDatabaseCreator({}); }

    // With a demo folder, a start that finds no tenant creates one there; without it the start has
    // to ask for a folder. Tests of failing or given data folders pass false to keep the demo
    // tenant out of the way.
    StartEnvironment environment(bool withDemo = true) {
        StartEnvironment env;
        env.runningFile = programFile;
        env.vendorDataRoot = QDir(user.path()).filePath(QStringLiteral("Tessavorn"));
        env.userDataRoot = QDir(user.path()).filePath(QStringLiteral("Tessavorn/mivo"));
        env.tempRoot = temp.path();
        if (withDemo)
            env.demoFolder = QDir(user.path()).filePath(QStringLiteral("Tessavorn/mivo/daten.demo"));
        // A fixed clock makes the age of files predictable; the clean-up test sets its file times
        // relative to this moment.
        env.now = QDateTime(QDate(2025, 6, 2), QTime(8, 0, 0));
        // Records the request and reports success, so a hand-over can be checked without starting
        // a process.
        env.launch = [this](const LaunchRequest& r) {
            launched.push_back(r);
            return true;
        };
        return env;
    }

    // The environment is taken by value and moved into the sequence, so a test can keep its own
    // copy and use it for several starts.
    StartOutcome start(StartEnvironment env, const QStringList& values = {}) {
        StartupSequence sequence(std::move(env), ui, [this](AppContext& ctx) {
            ++logins;
            // The copies are made before onLogin runs, so they show what the start-up delivered
            // and not what a test changes during the login.
            loginContext = ctx.paths;
            loginTenant = ctx.tenant.cmandant;
            databaseOpen = ctx.tenant.database != nullptr;
            storedDataPath = getsetting(QStringLiteral("mivodatapath"), QString()).toString();
            if (onLogin)
                onLogin(ctx);
            // False makes the sequence end with LoginRefused.
            return loginAnswer;
        });
        return sequence.run(StartArguments::fromList(values));
    }

    ScopedAppContext scope;
    QTemporaryDir program, user, temp;
    QString programFile;
    FakeStartupUi ui;
    ScriptedMessageService dialogs;
    std::vector<LaunchRequest> launched;
    int logins = 0;
    bool loginAnswer = true;
    // Stays set for all further starts of the same test, and is called at each login.
    std::function<void(AppContext&)> onLogin;
    Paths loginContext;
    QString loginTenant;
    bool databaseOpen = false;
    QString storedDataPath;
};

TEST_F(Startup, FirstStartCreatesTheDemoTenantAndReachesTheLogin) {
    int created = 0;
    // Wraps the usual creator to count its calls and adds a table of its own.
    setTenantDatabaseCreator([&](mivo::db::Database& db) {
        ++created;
        // The program's tables are needed here as well, because a tenant file without them is
        // refused when it is opened.
        mivo::test::makeTenantTables(db);
        db.exec(QStringLiteral("CREATE TABLE \"probe\" (\"x\" INTEGER)"));
    });
    ASSERT_EQ(start(environment()), StartOutcome::LoginReached);
    setTenantDatabaseCreator({});

    EXPECT_EQ(logins, 1);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(databaseOpen);
    EXPECT_EQ(loginTenant, QStringLiteral("demo"));
    const QString demo = QDir(user.path()).filePath(QStringLiteral("Tessavorn/mivo/daten.demo"));
    EXPECT_EQ(loginContext.cdatapath, demo);
    EXPECT_TRUE(QFileInfo(QDir(demo).filePath(QStringLiteral("mivo.db"))).isFile());
    // The path is stored with the separators of the platform, while loginContext keeps Qt's
    // forward slashes.
    EXPECT_EQ(storedDataPath, QDir::toNativeSeparators(demo));
    EXPECT_EQ(ui.folderDialogs, 0);
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shownTexts().join('\n').toStdString();

    // The splash saw the steps in order, ending at the login.
    const QStringList expected = {"Programm wird gestartet",
                                  "Globale Variablen werden definiert", "Temp-Dateien werden gelöscht",
                                  "Suchpfade werden festgelegt", "Datenbank wird geöffnet",
                                  "Dateien werden aktualisiert", "Anmeldung"};
    // The whole list is compared, so an additional, missing or moved status text fails as well.
    EXPECT_EQ(ui.statuses, expected);
    EXPECT_EQ(ui.splashClosed, 1);

    // Folders: the per-workstation folder named after the program folder, logs and documents
    // beside the writable program folder, the error log pointed there.
    EXPECT_EQ(QFileInfo(loginContext.clocaldatapath).fileName(),
              workstationFolderName(QFileInfo(programFile).absolutePath()));
    EXPECT_EQ(loginContext.logFolder, QFileInfo(programFile).absolutePath());
    EXPECT_EQ(errorLogFolder(), loginContext.logFolder);
    EXPECT_EQ(errorLogName(), QStringLiteral("mivo"));
    EXPECT_TRUE(QFileInfo(QDir(program.path()).filePath(QStringLiteral("Dokumente"))).isDir());

    // The pre-update stamp is written, so the next start skips the pre-update.
    const QString stamp = mivo::ini::readProfileString(
                              QDir(loginContext.clocaldatapath).filePath(QStringLiteral("mivo.ini")),
                              loginContext.capplication, QStringLiteral("Programmstand"))
                              .value_or(QString());
    // The stamp is the program file's time as text, exact to the minute.
    EXPECT_EQ(stamp, QFileInfo(programFile).lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    ui.statuses.clear();
    // Left here as a stale search copy that the second start has to remove.
    mivo::test::writeFile(QDir(loginContext.clocaldatapath2).filePath(QStringLiteral("artikelsuch.db")));
    const QString settingsFile = QDir(loginContext.clocaldatapath).filePath(QStringLiteral("settings.db"));
    {
        // The block lets this handle go out of scope before the next start works with the same
        // file.
        auto settings = LocalSettings::open(settingsFile);
        // The same key is stored for two tenants, because the clean-up after the login may only
        // touch the one logged in to: "demo" loses its 5, "andere" keeps its 6.
        ASSERT_TRUE(settings->savesetting(QStringLiteral("Selected_adresse"), QStringLiteral("5"),
                                          QStringLiteral("demo")));
        ASSERT_TRUE(settings->savesetting(QStringLiteral("Selected_adresse"), QStringLiteral("6"),
                                          QStringLiteral("andere")));
    }
    // The firm is set during the login because the edition is worked out from it afterwards.
    onLogin = [](AppContext& ctx) { ctx.run.cfirmalogin = QStringLiteral("zulmar Metallbau"); };
    ASSERT_EQ(start(environment()), StartOutcome::LoginReached);
    // The stamp matches the unchanged program file, so the pre-update and its status text are left
    // out.
    EXPECT_FALSE(ui.statuses.contains(QStringLiteral("Dateien werden aktualisiert")));
    EXPECT_EQ(created, 1) << "the demo tenant is made once";
    // After the login: the edition of the firm, no stale selections of this tenant, no stale
    // local search copies.
    EXPECT_EQ(appContext().run.nsystem, 3);
    EXPECT_EQ(appContext().run.ninstanz, 1);
    auto settings = LocalSettings::open(settingsFile);
    // The default "-" coming back means that no entry is stored any more.
    EXPECT_EQ(settings->getsetting(QStringLiteral("Selected_adresse"), QString("-"), QStringLiteral("demo")),
              QString("-"));
    EXPECT_EQ(settings->getsetting(QStringLiteral("Selected_adresse"), QString("-"), QStringLiteral("andere")),
              QString("6"));
    EXPECT_FALSE(QFileInfo::exists(QDir(loginContext.clocaldatapath2).filePath(QStringLiteral("artikelsuch.db"))));
}

TEST_F(Startup, ChosenTenantIsStoredAndUsedWithoutAskingNextTime) {
    makeTenant(program.path(), QStringLiteral("daten.a"));
    makeTenant(program.path(), QStringLiteral("daten.b"));
    // A plain file whose name begins like a tenant folder: it appears in adaten, but is neither
    // offered as a tenant nor counted, so nmandanten stays at 2.
    writeFile(QDir(program.path()).filePath(QStringLiteral("daten.zip")), "PK");
    ui.tenantAnswer = QStringLiteral("daten.b");
    ASSERT_EQ(start(environment()), StartOutcome::LoginReached);
    // One inner list per question asked: a single question offering both folders.
    EXPECT_EQ(ui.tenantChoices, (QList<QStringList>{QStringList{"daten.a", "daten.b"}}));
    // The tenant's name is the part of the folder name after "daten.", here "b".
    EXPECT_EQ(loginTenant, QStringLiteral("b"));
    EXPECT_EQ(appContext().tenant.nmandanten, 2);
    EXPECT_TRUE(appContext().tenant.adaten.contains(QStringLiteral("daten.zip")));

    // Emptied so that any entry after the second start would prove a new question. The prepared
    // answer is still set and cannot hide one.
    ui.tenantChoices.clear();
    ASSERT_EQ(start(environment()), StartOutcome::LoginReached);
    EXPECT_TRUE(ui.tenantChoices.isEmpty());
    EXPECT_EQ(loginTenant, QStringLiteral("b"));
}

TEST_F(Startup, BadDataFoldersEndTheStartWithAMessage) {
    // The arrange step gets the fixture by reference, which works because the fixture's members
    // are public.
    struct Case {
        const char* name;
        std::function<void(Startup&)> arrange;
        const char* messagePart;
    };
    const std::vector<Case> cases = {
        {"no tenant and the folder dialog cancelled", [](Startup&) {}, "kein Datenordner"},
        {"chosen folder without a database",
         [](Startup& t) {
             QDir().mkpath(QDir(t.temp.path()).filePath(QStringLiteral("leer")));
             // The folder exists, so the refusal is about the missing database and not about a
             // wrong path.
             t.ui.folderAnswer = QDir(t.temp.path()).filePath(QStringLiteral("leer"));
         },
         "keine Datenbank"},
        {"daten folder without a database",
         [](Startup& t) { QDir().mkpath(QDir(t.program.path()).filePath(QStringLiteral("daten"))); },
         "keine Datenbank"},
        {"server configuration without a server",
         [](Startup& t) {
             // The configuration names a database but no server, so no connection can be attempted
             // from it.
             writeFile(QDir(t.program.path()).filePath(QStringLiteral("daten/mivosql.cfg")),
                       "[Connection]\r\nDatabase=x\r\n");
         },
         "Serververbindung"},
        {"tenant database file damaged",
         [](Startup& t) {
             // Six bytes of text, which is not an SQLite header.
             writeFile(QDir(t.program.path()).filePath(QStringLiteral("daten/mivo.db")), "kaputt");
         },
         "kann nicht geöffnet werden"},
        {"tenant database file empty",
         [](Startup& t) { writeFile(QDir(t.program.path()).filePath(QStringLiteral("daten/mivo.db"))); },
         "Die Datei ist leer."},
        {"tenant database file of another program",
         [](Startup& t) {
             // A sound SQLite file that can be opened; only its tables show that it is not a
             // tenant of this program.
             QDir().mkpath(QDir(t.program.path()).filePath(QStringLiteral("daten")));
             auto db = mivo::db::Database::open(
                 mivo::db::ConnectionInfo::sqlite(QDir(t.program.path()).filePath(QStringLiteral("daten/mivo.db"))));
             db->exec(QStringLiteral("CREATE TABLE \"kunden\" (\"nr\" INTEGER)"));
             // Leaves the file in rollback mode with everything in the main file. A switch to WAL
             // by the start would then change the header and show up in the byte comparison.
             db->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
         },
         "enthält die Tabellen des Programms nicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the program folder is emptied and its program file
        // written again; otherwise the daten folder of one case would decide the next.
        QDir(program.path()).removeRecursively();
        QDir().mkpath(program.path());
        writeFile(programFile, "#!");
        // A new object also drops the folder answer that an earlier case has set.
        ui = FakeStartupUi{};
        c.arrange(*this);
        const QString tenantFile = QDir(program.path()).filePath(QStringLiteral("daten/mivo.db"));
        // Taken after arrange and before the start, to compare later. Three cases have a tenant
        // file: the damaged, the empty and the foreign one.
        const bool hadFile = QFileInfo(tenantFile).isFile();
        const QByteArray before = mivo::test::fileBytes(tenantFile);
        // Answers the stop message that every case ends with.
        dialogs.answerMessage(ResultOk);
        EXPECT_EQ(start(environment(false)), StartOutcome::Aborted);
        if (hadFile) {
            // Refused as it is: no journal switch, no table, the file named in the message.
            EXPECT_EQ(mivo::test::fileBytes(tenantFile), before);
            EXPECT_FALSE(QFileInfo::exists(tenantFile + QStringLiteral("-wal")));
            ASSERT_FALSE(dialogs.shown().empty());
            EXPECT_TRUE(dialogs.shown().back().text.contains(QDir::toNativeSeparators(tenantFile)));
            EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("Das Programm wird beendet.")));
        }
        // The counter is not reset between the cases, so it also shows that none of the earlier
        // ones reached the login.
        EXPECT_EQ(logins, 0);
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_TRUE(dialogs.shown().back().text.contains(QString::fromUtf8(c.messagePart)))
            << dialogs.shown().back().text.toStdString();
        EXPECT_EQ(dialogs.shown().back().type, IconStop);
        EXPECT_FALSE(QFileInfo::exists(QDir(program.path()).filePath(QStringLiteral("daten/mivo.db.neu"))));
        // Chosen by the expected message: the empty folder picked in the dialog and the empty
        // daten folder. Both paths are checked in either case.
        if (QString::fromUtf8(c.messagePart) == QLatin1String("keine Datenbank")) {
            // No database is made where the user expected one.
            EXPECT_FALSE(QFileInfo::exists(QDir(program.path()).filePath(QStringLiteral("daten/mivo.db"))));
            EXPECT_FALSE(QFileInfo::exists(QDir(temp.path()).filePath(QStringLiteral("leer/mivo.db"))));
        }
        // Tied to the wording of the case name; renaming that case would silently drop this check.
        if (QString::fromUtf8(c.name).contains(QLatin1String("damaged"))) {
            QFile db(QDir(program.path()).filePath(QStringLiteral("daten/mivo.db")));
            ASSERT_TRUE(db.open(QIODevice::ReadOnly));
            EXPECT_EQ(db.readAll(), QByteArray("kaputt")) << "nothing overwritten";
        }
    }
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

TEST_F(Startup, ReadOnlyDataFolderAndProgramFolder) {
    const QString data = makeTenant(program.path(), QStringLiteral("daten"));
    StartEnvironment env = environment();
    // Write protection is simulated by this function, so no real permissions have to be changed.
    // It compares plain text, so both folders must be spelled as the start-up spells them.
    env.isWritableFolder = [&](const QString& folder) {
        return folder != data && folder != QFileInfo(programFile).absolutePath();
    };
    dialogs.answerMessage(ResultOk);
    EXPECT_EQ(start(env), StartOutcome::Aborted);
    // Exactly one message: the data folder ends the start, and the protected program folder adds
    // no complaint of its own.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("schreibgeschützt")));

    // With a writable data folder but a protected program folder, logs and documents go to
    // the user's folder.
    env.isWritableFolder = [&](const QString& folder) {
        return folder != QFileInfo(programFile).absolutePath();
    };
    // The same env serves again because start() received a copy; only the writability rule was
    // replaced.
    ASSERT_EQ(start(env), StartOutcome::LoginReached);
    EXPECT_EQ(loginContext.logFolder, QDir(user.path()).filePath(QStringLiteral("Tessavorn/mivo")));
    EXPECT_EQ(loginContext.documentsRoot, loginContext.logFolder);
    EXPECT_FALSE(QFileInfo::exists(QDir(program.path()).filePath(QStringLiteral("Dokumente"))));
}

TEST_F(Startup, LauncherHandsOverOrTheLoginDeclines) {
    // The text file names the program to launch, and that file has to be present in the program
    // folder as well.
    writeFile(QDir(program.path()).filePath(QStringLiteral("mivo_neu")));
    writeFile(QDir(program.path()).filePath(QStringLiteral("mivo_Launch.txt")), "mivo_neu\r\n");
    EXPECT_EQ(start(environment(), {"", "Müller & Söhne"}), StartOutcome::HandedOver);
    ASSERT_EQ(launched.size(), 1u);
    // The empty first value, the blanks, the umlaut and the ampersand must arrive unchanged, with
    // the second value still in one piece.
    EXPECT_EQ(launched[0].arguments, (QStringList{"", "Müller & Söhne"}));
    EXPECT_EQ(logins, 0);

    // While this file exists the start would hand over again and never reach the login.
    QFile::remove(QDir(program.path()).filePath(QStringLiteral("mivo_Launch.txt")));
    loginAnswer = false;
    EXPECT_EQ(start(environment()), StartOutcome::LoginRefused);
    EXPECT_EQ(logins, 1);

    // A first value that names a mode: the same road, but no splash.
    ui = FakeStartupUi{};
    loginAnswer = true;
    // The word is kept in ctyp and suppresses the splash, although the start goes on to the login.
    EXPECT_EQ(start(environment(), {"unbekannt"}), StartOutcome::LoginReached);
    EXPECT_TRUE(ui.statuses.isEmpty());
    EXPECT_EQ(ui.splashClosed, 0);
    EXPECT_EQ(appContext().run.ctyp, QStringLiteral("unbekannt"));
}

TEST_F(Startup, CancelledPreUpdateEndsTheStartAndKeepsTheOldStamp) {
    makeTenant(program.path(), QStringLiteral("daten"));
    StartEnvironment env = environment();
    int preUpdates = 0;
    // False on the first call, which stands for a cancelled pre-update, and true on each later
    // one.
    env.preUpdate = [&](AppContext&) { return ++preUpdates > 1; };
    EXPECT_EQ(start(env), StartOutcome::Aborted);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(start(env), StartOutcome::LoginReached) << "asked again, since no stamp was written";
    EXPECT_EQ(start(env), StartOutcome::LoginReached);
    // Three starts, two calls: the first was cancelled, the second succeeded and wrote the stamp,
    // the third found it up to date.
    EXPECT_EQ(preUpdates, 2);
    EXPECT_FALSE(appContext().run.ldocumentation);

    // A newer program file runs it again and remembers the date of the old stamp.
    QFile exe(programFile);
    // Qt sets a file time only through an open file, so it is opened although nothing is written
    // to it.
    ASSERT_TRUE(exe.open(QIODevice::ReadWrite));
    // Read before the change, because the old date is what the start must remember.
    const QDateTime old = QFileInfo(programFile).lastModified();
    // Three days are far more than the minute the stamp resolves, so old and new stamp are sure to
    // differ.
    exe.setFileTime(old.addDays(3), QFileDevice::FileModificationTime);
    exe.close();
    EXPECT_EQ(start(env), StartOutcome::LoginReached);
    EXPECT_EQ(preUpdates, 3);
    EXPECT_TRUE(appContext().run.ldocumentation);
    // The date comes from the stamp of the second start, which still carried the file time before
    // the shift.
    EXPECT_EQ(appContext().run.dprogdatealt, old.date());
}

TEST_F(Startup, CleansOnlyItsOwnOldTemporaryFiles) {
    // Lies directly in the temporary root, outside the folder the program makes for itself below
    // it.
    const QString shared = QDir(temp.path()).filePath(QStringLiteral("fremd.pdf"));
    writeFile(shared, "x");
    // The first start is needed to learn the program's own temporary folder; the second one does
    // the cleaning that is checked.
    ASSERT_EQ(start(environment()), StartOutcome::LoginReached);
    const QString own = appContext().paths.ctempdir;
    ASSERT_TRUE(own.startsWith(temp.path()));
    const QString oldPdf = QDir(own).filePath(QStringLiteral("alt.pdf"));
    const QString newPdf = QDir(own).filePath(QStringLiteral("neu.pdf"));
    const QString keep = QDir(own).filePath(QStringLiteral("notiz.txt"));
    for (const QString& f : {oldPdf, newPdf, keep})
        writeFile(f, "x");
    QFile f(oldPdf);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // One day before the fixed clock of the environment, so this PDF counts as old.
    f.setFileTime(QDateTime(QDate(2025, 6, 1), QTime(8, 0)), QFileDevice::FileModificationTime);
    f.close();
    QFile g(newPdf);
    ASSERT_TRUE(g.open(QIODevice::ReadWrite));
    // Only ten minutes before the fixed clock, so this one has to stay.
    g.setFileTime(QDateTime(QDate(2025, 6, 2), QTime(7, 50)), QFileDevice::FileModificationTime);
    g.close();
    ASSERT_EQ(start(environment()), StartOutcome::LoginReached);
    EXPECT_FALSE(QFileInfo::exists(oldPdf));
    EXPECT_TRUE(QFileInfo::exists(newPdf)) << "may still be open in another instance";
    EXPECT_TRUE(QFileInfo::exists(keep));
    EXPECT_TRUE(QFileInfo::exists(shared)) << "the shared temporary folder is not ours";
}

TEST_F(Startup, ADamagedKeyCounterFileIsRebuiltAndTheLoginDrawsKeys) {
    const QString data = makeTenant(program.path(), QStringLiteral("daten"));
    // The name of the counter file is derived from the path of the tenant database, as the
    // database class does it itself.
    const QString counter = mivo::db::Database::idCounterFile(QDir(data).filePath(kTenantDatabaseFile));
    // Text in place of counters; the database itself stays intact, so only the counter file needs
    // repair.
    writeFile(counter, "Müll statt Zählern");
    qint64 drawn = 0;
    onLogin = [&](AppContext& ctx) {
        // This ASSERT leaves only the callback. The start still reaches the login, and the check
        // of drawn then fails because it kept its 0.
        ASSERT_NE(ctx.tenant.database, nullptr);
        EXPECT_NO_THROW(drawn = ctx.tenant.database->nextId(QStringLiteral("useronline"), QStringLiteral("usr_nid")));
    };
    ASSERT_EQ(start(environment(false)), StartOutcome::LoginReached) << dialogs.shownTexts().join('\n').toStdString();
    // Starts at 0, so a positive value proves that the login ran and that a key was drawn from the
    // rebuilt counters.
    EXPECT_GT(drawn, 0);
    // The damaged content is kept beside the new file under an added ending and is not thrown
    // away.
    EXPECT_EQ(mivo::test::fileBytes(counter + QStringLiteral(".defekt")), QByteArray("Müll statt Zählern"));
}

}  // namespace

namespace {

// Startup already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class StartupOnEngines : public Startup, public ::testing::WithParamInterface<mivo::db::Engine> {};

TEST_P(StartupOnEngines, OpensTheTenantOfTheDataFolderWithTheSessionOptions) {
    // Lives to the end of the test, so a server database is still there when the start connects to
    // it.
    mivo::test::ScratchDatabase scratch(GetParam());
    const QString data = QDir(program.path()).filePath(QStringLiteral("daten.firma"));
    const auto& info = scratch.info();
    if (GetParam() == mivo::db::Engine::SQLite) {
        makeTenant(program.path(), QStringLiteral("daten.firma"));
    } else {
        // With a server the tables go into the scratch database, and the data folder holds just
        // the configuration that leads there. The temporary connection lasts until the end of this
        // statement.
        mivo::test::makeTenantTables(*scratch.connect());
        ASSERT_TRUE(mivo::test::writeServerConfig(data, info));
    }
    bool probed = false;
    onLogin = [&](AppContext& ctx) {
        ASSERT_NE(ctx.tenant.database, nullptr);
        // The backend is not passed in anywhere; the start has to find it from the content of the
        // data folder.
        EXPECT_EQ(ctx.tenant.backend, GetParam() == mivo::db::Engine::SQLite ? Backend::SQLite
                                                                             : Backend::PostgreSQL);
        // Both engines are checked for the same waiting time on locks: SQLite reports 10000
        // milliseconds, PostgreSQL "10s".
        auto& db = *ctx.tenant.database;
        if (GetParam() == mivo::db::Engine::SQLite)
            EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 10000);
        else
            EXPECT_EQ(db.scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("10s"));
        // The last statement of the callback, so the flag proves that it ran through and did not
        // leave at the ASSERT above.
        probed = true;
    };
    ASSERT_EQ(start(environment(false)), StartOutcome::LoginReached)
        << dialogs.shownTexts().join('\n').toStdString();
    EXPECT_TRUE(probed);
    EXPECT_EQ(loginTenant, QStringLiteral("firma"));
    // Without a daten folder even a single tenant is offered; left unanswered, it is the fallback.
    EXPECT_EQ(ui.tenantChoices, (QList<QStringList>{QStringList{"daten.firma"}}));
}

// Runs the parameterised test once for each engine that engines() returns, with test names formed
// by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, StartupOnEngines, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
