// The start-mode table (match rules, steps, users, logs, folders) and how the start-up leaves
// for a mode: before anything is written when the mode cannot run, at its step otherwise.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "tests/frame/core/CoreTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo::frame;

namespace {

// An empty mode stands for a null result of match(), so one table can hold hits and misses.
struct WordCase {
    const char* value;
    const char* mode;  // "" = the interactive road
};

TEST(StartModeTable, EachValueNamesTheModeItsMatchRuleGives) {
    // The rules differ from row to row, and neighbouring values tell them apart. "Terminal" is
    // found whatever its case, but "TERMINAL2X" finds nothing because no longer text is allowed.
    // "planungX" is taken as a longer form of "planung", while "Planung" fails on its case.
    // "BEFEHL" and "befehlsfenster" show both liberties in one row. "jevzeit2a" must give
    // "jevzeit2" although it also begins with "jevzeit", so the longer word has to win.
    const WordCase cases[] = {
        {"Terminal", "terminal"},         {"TERMINAL2X", ""},           {"terminal2", "terminal2"},
        {"planungX", "planung"},          {"Planung", ""},              {"kabaX", "kaba"},
        {"jevzeit2a", "jevzeit2"},        {"jevzeitA", "jevzeit"},      {"finetime2", "finetime2"},
        {"BEFEHL", "befehl"},             {"befehlsfenster", "befehl"}, {"SQLSYNC", "sqlsync"},
        {"sqlsyncX", ""},                 {"lager", "lager"},           {"Lager", ""},
        {"lager3", "lager3"},             {"lager2x", "lager2"},        {"lagerverwaltung", "lagerverwaltung"},
        {"Zeiterfassung", "zeiterfassung"}, {"excel", "excel"},          {"Excel", ""},
        {"Mandant", "mandant"},           {"anfrage", ""},              {"", ""},
    };
    for (const WordCase& c : cases) {
        const StartModeSpec* spec = StartModes::instance().match(QString::fromUtf8(c.value));
        // A null spec becomes a null QString, which Qt compares as equal to the empty text of the
        // rows that expect no mode.
        EXPECT_EQ(spec ? spec->word : QString(), QString::fromUtf8(c.mode)) << c.value;
    }
    // Without the address list's file "excel" names no mode.
    EXPECT_EQ(StartModes::instance().match(QStringLiteral("excel"), false), nullptr);
}

// The user is optional because no user and user 0 are different results: "lager3" sets none,
// "jahresumsatz" runs as 0.
struct RowCase {
    const char* word;
    QStringList values;  // second to fourth value
    int step;
    std::optional<int> user;
    const char* log;
    bool autoLogoff;
};

TEST(StartModeTable, RowsGiveStepUserAndErrorLog) {
    // Where the user comes from depends on the row. "zeiterfassung" reads the second value ("17"
    // gives 17, nothing gives 999), "sqlsync" the third ("5" gives 5, otherwise 9991), and
    // "planung" stays at 990 whatever follows. "terminal" ignores its "3" and runs as 0, but
    // "terminal3" turns "12" into user 12.
    const RowCase cases[] = {
        {"zeiterfassung", {}, 22, 999, "zeiterfassung", true},
        {"zeiterfassung", {"17"}, 22, 17, "zeiterfassung", true},
        {"sqlsync", {"mivo", "5"}, 20, 5, "", false},
        {"sqlsync", {"mivo"}, 20, 9991, "", false},
        {"planung", {".t."}, 22, 990, "planung", false},
        {"emailarchiv", {}, 22, 899, "emailErfassung", false},
        {"mobilerscanner", {}, 22, 204, "dataFoxSync", false},
        {"terminal", {"3"}, 22, 0, "zeiterfassung", true},
        {"terminal3", {"12"}, 22, 12, "zeiterfassung", true},
        {"jahresumsatz", {}, 22, 0, "jahresumsatz", true},
        {"pmcimport", {}, 20, 999, "", false},
        {"sqlimport", {"/ziel", "/quelle"}, 20, 0, "", false},
        {"reorganisation", {}, 5, std::nullopt, "werkzeugverwaltung", false},
        {"lagerverwaltung", {"x"}, 22, 999, "werkzeugverwaltung", false},
        {"lager3", {}, 42, std::nullopt, "", false},
        {"mandant", {"muster"}, 26, std::nullopt, "", false},
    };
    for (const RowCase& c : cases) {
        const StartModeSpec* spec = StartModes::instance().find(QString::fromUtf8(c.word));
        // The row is dereferenced next, so a missing word has to end the test here.
        ASSERT_NE(spec, nullptr) << c.word;
        // The word itself is the first value, which moves the values of the case to the second
        // place and after.
        const StartArguments args = StartArguments::fromList(QStringList{spec->word} + c.values);
        EXPECT_EQ(spec->step, c.step) << c.word;
        EXPECT_EQ(modeUserId(*spec, args), c.user) << c.word;
        EXPECT_EQ(spec->errorLog, QString::fromUtf8(c.log)) << c.word;
        EXPECT_EQ(spec->autoLogoff, c.autoLogoff) << c.word;
    }
}

TEST(StartModeTable, FolderRulesAndIdentity) {
    const QString program = QStringLiteral("/opt/mivo");
    // Builds the arguments with the word in front, as a real call has them. The row is
    // dereferenced unchecked, so the word must be in the table.
    const auto folder = [&](const char* word, QStringList values) {
        return modeDataFolder(*StartModes::instance().find(QString::fromUtf8(word)),
                              StartArguments::fromList(QStringList{QString::fromUtf8(word)} + values), program);
    };
    // The blank after "muster" is trimmed before the name is appended to "daten."; without a name
    // the plain "daten" folder is used.
    EXPECT_EQ(folder("datafox", {"muster "}), QStringLiteral("/opt/mivo/daten.muster"));
    EXPECT_EQ(folder("datafox", {}), QStringLiteral("/opt/mivo/daten"));
    EXPECT_EQ(folder("reorganisation", {}), QStringLiteral("/opt/mivo/daten"));
    // A full path replaces the default folder and loses its trailing slash.
    EXPECT_EQ(folder("reorganisation", {"/srv/daten.b/"}), QStringLiteral("/srv/daten.b"));
    EXPECT_EQ(folder("terminal", {"1", "/srv/zeit"}), QStringLiteral("/srv/zeit"));
    EXPECT_EQ(folder("terminal", {"1"}), QString());  // the resolved one
    // This mode has no folder rule of its own, so even a path among its values gives an empty
    // result.
    EXPECT_EQ(folder("pmcimport", {"x", "/srv"}), QString());

    ScopedAppContext scope;
    AppContext& ctx = scope.context();
    ctx.paths.logFolder = QDir::tempPath();
    // The login name is the whole first value, "planungWerk2", while the user number and the log
    // name come from the "planung" row.
    applyModeIdentity(*StartModes::instance().find(QStringLiteral("planung")),
                      StartArguments::fromList({QStringLiteral("planungWerk2")}), ctx);
    EXPECT_EQ(ctx.user.nuserlogin, 990);
    EXPECT_EQ(ctx.user.cuserlogin, QStringLiteral("planungWerk2"));
    EXPECT_EQ(errorLogName(), QStringLiteral("planung"));
    // The log settings are reached without a context and so outlive this scope; the folder is set
    // again for the tests that follow.
    setErrorLogLocation(QDir::tempPath());

    const StartModeSpec& import = *StartModes::instance().find(QStringLiteral("sqlimport"));
    // Values are counted from the mode word as number one: "/ziel" is the second, so the text must
    // ask for the third.
    EXPECT_TRUE(modeMissingValuesText(import, StartArguments::fromList({"sqlimport", "/ziel"})).contains(QStringLiteral("3. Wert")));
    EXPECT_TRUE(modeMissingValuesText(import, StartArguments::fromList({"sqlimport", "/ziel", "/quelle"})).isEmpty());
}

// The start-up on a machine in temporary folders with a test handler for a mode.
class ModeStart : public ::testing::Test {
public:
    // One tenant lies in the program folder and the other in a separate temporary folder, so the
    // path a handler sees tells which of them was opened.
    void SetUp() override {
        programFile = QDir(program.path()).filePath(QStringLiteral("mivo"));
        mivo::test::writeFile(programFile, "#!");
        setTenantDatabaseCreator(mivo::test::makeTenantTables);
        tenant = mivo::test::makeTenant(program.path(), QStringLiteral("daten"));
        other = mivo::test::makeTenant(elsewhere.path(), QStringLiteral("daten.zeit"));
    }
    // Handlers live in the StartModes singleton and would reach later tests; the test of a mode
    // without its function needs "terminal" to have none. A word newly used with handle() has to
    // be added to this list.
    void TearDown() override {
        for (const char* word : {"terminal", "terminal2", "sqlimport", "mandant", "excel", "logisync"})
            StartModes::instance().registerHandler(QString::fromLatin1(word), {});
        setTenantDatabaseCreator({});
        setErrorLogLocation(QDir::tempPath());
    }

    // Runs one complete start with a new sequence. The counters and the context belong to the
    // fixture, so they carry over when a test starts twice.
    StartOutcome start(const QStringList& values) {
        StartEnvironment env;
        env.runningFile = programFile;
        env.vendorDataRoot = QDir(user.path()).filePath(QStringLiteral("Tessavorn"));
        env.userDataRoot = QDir(user.path()).filePath(QStringLiteral("Tessavorn/mivo"));
        env.tempRoot = temp.path();
        env.now = QDateTime(QDate(2025, 6, 2), QTime(8, 0, 0));
        env.pathMapper = mapper;
        // Takes the place of the login. A mode that ends earlier never gets here and leaves the
        // count at 0.
        StartupSequence sequence(std::move(env), ui, [this](AppContext& ctx) {
            ++logins;
            wantedAtLogin = ctx.run.pcmandantshouldbe;
            return true;
        });
        const StartOutcome outcome = sequence.run(StartArguments::fromList(values));
        // The exit code belongs to the local sequence and has to be copied before that is
        // destroyed.
        exitCode = sequence.exitCode();
        return outcome;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without
    // its handler.
    void handle(const char* word, std::function<int(ModeRun&)> handler) {
        ASSERT_TRUE(StartModes::instance().registerHandler(QString::fromLatin1(word), std::move(handler)));
    }
    // Both data roots given to the start lie below this folder and the fixture does not create it,
    // so its existence shows that the start wrote something.
    bool workstationTouched() const { return QFileInfo::exists(QDir(user.path()).filePath(QStringLiteral("Tessavorn"))); }

    ScopedAppContext scope;
    mivo::os::PathMapper mapper;
    QTemporaryDir program, user, temp, elsewhere;
    QString programFile, tenant, other;
    mivo::test::FakeStartupUi ui;
    ScriptedMessageService dialogs;
    int logins = 0;
    int exitCode = -1;
    QString wantedAtLogin;
};

TEST_F(ModeStart, AModeWithoutItsFunctionSaysSoAndWritesNothing) {
    // The tenant passed here is a valid one, so only the absent handler can stop the mode.
    EXPECT_EQ(start({"Terminal", "1", other}), StartOutcome::ModeEnded);
    EXPECT_EQ(exitCode, kExitNotAvailable);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shownTexts().first().contains(QStringLiteral("nicht verfügbar"))) << dialogs.shownTexts().first().toStdString();
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(workstationTouched());
}

TEST_F(ModeStart, MissingValuesEndTheStartBeforeAnythingIsWritten) {
    int runs = 0;
    // With a handler in place, the missing third value is the only reason left to refuse. The
    // comma expression counts the run and then returns 0.
    handle("sqlimport", [&](ModeRun&) { return ++runs, 0; });
    EXPECT_EQ(start({"sqlimport", "/ziel"}), StartOutcome::ModeEnded);
    EXPECT_EQ(exitCode, kExitWrongCall);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(dialogs.shownTexts().join(' ').contains(QStringLiteral("Aufruf")));
    EXPECT_FALSE(workstationTouched());
}

TEST_F(ModeStart, AModeLeavingAtStep22RunsOnTheTenantOfItsThirdValue) {
    QString folderSeen;
    bool open = false;
    handle("terminal", [&](ModeRun& run) {
        folderSeen = run.context.paths.cdatapath;
        open = run.context.tenant.database != nullptr;
        // The handler's result becomes the exit code of the start; 7 cannot be mistaken for the
        // initial -1 or for a plain 0.
        return 7;
    });
    EXPECT_EQ(start({"terminal", "1", other}), StartOutcome::ModeEnded);
    EXPECT_EQ(exitCode, 7);
    EXPECT_TRUE(open);
    EXPECT_EQ(folderSeen, QFileInfo(other).absoluteFilePath());
    EXPECT_EQ(logins, 0);
    // The mode's folder is not remembered as the workstation's data folder.
    EXPECT_TRUE(getsetting(QStringLiteral("mivodatapath"), QString()).toString().isEmpty());
    // A folder without a tenant ends the mode with a message.
    EXPECT_EQ(start({"terminal", "1", elsewhere.path()}), StartOutcome::Aborted);
    // The folder given is the parent of the second tenant: it exists but holds no database itself.
    EXPECT_TRUE(dialogs.shownTexts().join(' ').contains(QStringLiteral("keine Datenbank")));
}

TEST_F(ModeStart, TheBarcodeHandOverRunsOnTheFixedTenantThroughThePathMapper) {
    QTemporaryDir laufwerk;
    ASSERT_TRUE(QDir(laufwerk.path()).mkpath(QStringLiteral("mivo")));
    const QString mivoOrdner = QDir(laufwerk.path()).filePath(QStringLiteral("mivo"));
    const QString daten = mivo::test::makeTenant(mivoOrdner, QStringLiteral("daten"));
    // The rule leads paths on O: into the temporary folder, so the fixed tenant can be tested
    // without such a drive.
    mapper.addRule(QStringLiteral("O:"), laufwerk.path());
    QString folderSeen;
    handle("terminal2", [&](ModeRun& run) {
        folderSeen = run.context.paths.cdatapath;
        return 0;
    });
    EXPECT_EQ(start({"terminal2", "", "", "4711"}), StartOutcome::ModeEnded);
    EXPECT_EQ(folderSeen, QFileInfo(daten).absoluteFilePath());
    const QString firma = mivo::test::makeTenant(mivoOrdner, QStringLiteral("daten.Wesgo"));
    // With a code as fourth value the third is not taken as a folder: the tenant just made on the
    // mapped drive is opened, not the valid one that is passed.
    EXPECT_EQ(start({"terminal2", "", other, "4711"}), StartOutcome::ModeEnded);
    EXPECT_EQ(folderSeen, QFileInfo(firma).absoluteFilePath());
    // Without a code the third value names the tenant, as for every terminal.
    EXPECT_EQ(start({"terminal2", "", other}), StartOutcome::ModeEnded);
    EXPECT_EQ(folderSeen, QFileInfo(other).absoluteFilePath());
}

TEST_F(ModeStart, InteractiveModesChangeOneDetailAndTheStartGoesOn) {
    handle("mandant", [](ModeRun& run) {
        // The change is made in the shared context before the login, whose callback then copies it
        // to wantedAtLogin.
        run.context.run.pcmandantshouldbe = run.arguments.s;
        return 0;
    });
    EXPECT_EQ(start({"mandant", "Zeit"}), StartOutcome::LoginReached);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(wantedAtLogin, QStringLiteral("Zeit"));

    int synced = 0;
    handle("logisync", [&](ModeRun&) { return ++synced, 0; });
    // The longer "logisyncX" still finds "logisync". The login count reaches 2 because the first
    // start of this test is included.
    EXPECT_EQ(start({"logisyncX"}), StartOutcome::LoginReached);
    EXPECT_EQ(synced, 1);
    EXPECT_EQ(logins, 2);
}

TEST_F(ModeStart, ExcelWithoutTheAddressListStartsTheInteractiveProgram) {
    int exports = 0;
    // The handler is registered so that the absent address list alone decides; a count of 0 shows
    // that the mode was not even entered.
    handle("excel", [&](ModeRun&) { return ++exports, 0; });
    EXPECT_EQ(start({"excel"}), StartOutcome::LoginReached);
    EXPECT_EQ(exports, 0);
    EXPECT_EQ(logins, 1);
}

}  // namespace
