#include "frame/core/LocalSettings.h"
#include "frame/core/ProgramFolder.h"
#include "frame/core/TenantFolders.h"
#include "frame/core/WorkstationFolder.h"
#include "tests/frame/core/CoreTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo::frame;
using mivo::test::FakeStartupUi;
using mivo::test::makeTenant;
using mivo::test::writeFile;

namespace {

TEST(WorkstationFolder, NameFromProgramFolder) {
    const struct {
        const char* programFolder;
        const char* name;
    } cases[] = {
        {"C:\\Program Files\\mivo", "PROGRAMFILESMIVO"},
        {"C:\\Program Files\\mivo\\", "PROGRAMFILESMIVO"},
        {"\\\\srv\\apps\\mivo", "SRVAPPSMIVO"},
        {"C:\\", "mivo"},
        {"D:", "mivo"},
        {"", "mivo"},
        {"/opt/mivo app/bin", "OPTMIVOAPPBIN"},
        {"/home/jürgen/mivo", "HOMEJÜRGENMIVO"},
        {"c:\\mivo_demo", "MIVO_DEMO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workstationFolderName(QString::fromUtf8(c.programFolder)), QString::fromUtf8(c.name))
            << c.programFolder;
}

TEST(WorkstationFolder, KeepsExactlyTheNewestBackups) {
    QTemporaryDir root;
    const QString folder = QDir(root.path()).filePath(QStringLiteral("OPTMIVO"));
    const QString backups = QDir(folder).filePath(kBackupFolder);
    // Names sort differently as text (day first) than as moments: 30 backups over two years.
    QList<QDateTime> moments;
    for (int i = 0; i < 30; ++i)
        moments << QDateTime(QDate(2023, 1, 1).addDays(i * 23), QTime(8, i, 0));
    for (const QDateTime& m : moments)
        writeFile(QDir(backups).filePath(backupFileName(m)), "x");
    writeFile(QDir(backups).filePath(QStringLiteral("notiz.txt")), "nicht anfassen");

    const QDateTime now(QDate(2025, 1, 1), QTime(9, 0, 0));
    const auto result = prepareWorkstationFolder(root.path(), QStringLiteral("/opt/mivo"), now);
    ASSERT_EQ(result.folder, QDir(folder).absolutePath());
    EXPECT_TRUE(result.backupFile.isEmpty()) << "no settings file yet, nothing to back up";

    QStringList remaining = QDir(backups).entryList({QStringLiteral("settings_*.db")}, QDir::Files);
    EXPECT_EQ(remaining.size(), kKeptBackups);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(remaining.contains(backupFileName(moments[i])), i >= 5) << i;
    EXPECT_TRUE(QFileInfo::exists(QDir(backups).filePath(QStringLiteral("notiz.txt"))));
    EXPECT_TRUE(prepareWorkstationFolder(QString(), QStringLiteral("/opt/mivo"), now).folder.isEmpty())
        << "no root, no folder relative to wherever the process stands";
}

TEST(WorkstationFolder, BacksUpReadableSettingsAndSetsAsideUnreadableOnes) {
    QTemporaryDir root;
    const QDateTime now(QDate(2025, 2, 3), QTime(4, 5, 6));
    auto first = prepareWorkstationFolder(root.path(), QStringLiteral("/opt/mivo"), now);
    const QString settingsFile = QDir(first.folder).filePath(kLocalSettingsFile);
    {
        auto settings = LocalSettings::open(settingsFile);
        ASSERT_TRUE(settings->savesetting(QStringLiteral("a"), QStringLiteral("1")));
    }
    auto second = prepareWorkstationFolder(root.path(), QStringLiteral("/opt/mivo"), now);
    ASSERT_FALSE(second.backupFile.isEmpty());
    EXPECT_TRUE(second.backupFile.endsWith(QStringLiteral("settings_03.02.2025 04_05_06.db")));
    EXPECT_EQ(LocalSettings::open(second.backupFile)->getsetting(QStringLiteral("a")).toString(),
              QStringLiteral("1"));
    // A second start in the same second does not overwrite that backup.
    {
        auto settings = LocalSettings::open(settingsFile);
        settings->savesetting(QStringLiteral("a"), QStringLiteral("2"));
    }
    auto third = prepareWorkstationFolder(root.path(), QStringLiteral("/opt/mivo"), now);
    EXPECT_TRUE(third.backupFile.isEmpty());
    EXPECT_EQ(LocalSettings::open(second.backupFile)->getsetting(QStringLiteral("a")).toString(),
              QStringLiteral("1"));

    // A damaged file is moved aside, not deleted, and a fresh one can be created.
    writeFile(settingsFile, "kein SQLite");
    auto damaged = prepareWorkstationFolder(root.path(), QStringLiteral("/opt/mivo"), now.addSecs(1));
    EXPECT_TRUE(damaged.settingsReset);
    EXPECT_FALSE(QFileInfo::exists(settingsFile));
    QFile aside(damaged.setAsideFile);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("kein SQLite"));
}

TEST(TenantFolders, ResolvesTheDataFolder) {
    struct Case {
        const char* name;
        QStringList tenants;   // daten.* folders holding a database
        QStringList others;    // further entries: "f:<name>" files, "d:<name>" empty folders
        bool standardHasDb;
        QString stored;        // relative to the program folder
        std::optional<QString> tenantAnswer;
        QString expected;      // relative; "" = none
        QStringList offered;   // tenant choice shown with these; empty = not shown
        int folderDialogs;
    };
    const std::vector<Case> cases = {
        {"two tenants give the choice", {"daten.a", "daten.b"}, {}, false, {}, QString("daten.b"),
         "daten.b", {"daten.a", "daten.b"}, 0},
        {"archive neither counted nor fallback", {"daten.b"}, {"f:daten.zip", "d:daten.leer"}, false,
         {}, std::nullopt, "daten.b", {"daten.b"}, 0},
        {"archive only gives the folder dialog", {}, {"f:daten.zip"}, false, {}, std::nullopt, "", {}, 1},
        {"nothing gives the folder dialog", {}, {}, false, {}, std::nullopt, "", {}, 1},
        {"stored tenant is used without asking", {"daten.a", "daten.b"}, {}, false, "daten.a",
         std::nullopt, "daten.a", {}, 0},
        {"stored folder gone falls back to daten", {"daten.a"}, {}, true, "daten.weg", std::nullopt,
         "daten", {}, 0},
        {"daten with a database needs no choice", {"daten.a"}, {}, true, {}, std::nullopt, "daten", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir program;
        for (const QString& t : c.tenants)
            makeTenant(program.path(), t);
        for (const QString& o : c.others) {
            const QString path = QDir(program.path()).filePath(o.mid(2));
            if (o.startsWith(QLatin1String("f:")))
                writeFile(path, "PK");
            else
                QDir().mkpath(path);
        }
        if (c.standardHasDb)
            makeTenant(program.path(), QStringLiteral("daten"));
        FakeStartupUi ui;
        ui.tenantAnswer = c.tenantAnswer;
        const QString stored = c.stored.isEmpty() ? QString() : QDir(program.path()).filePath(c.stored);
        const auto result = resolveDataFolder({program.path(), stored, {}}, ui);
        EXPECT_EQ(result.dataFolder,
                  c.expected.isEmpty() ? QString() : QDir(program.path()).filePath(c.expected));
        EXPECT_EQ(ui.tenantChoices.isEmpty() ? QStringList() : ui.tenantChoices.first(), c.offered);
        EXPECT_EQ(ui.folderDialogs, c.folderDialogs);
        EXPECT_EQ(result.scan.nmandanten, c.tenants.size());
        EXPECT_FALSE(result.scan.fallback.endsWith(QLatin1String(".zip")));
    }
}

TEST(TenantFolders, LabelsAndNames) {
    EXPECT_EQ(tenantLabel(QStringLiteral("daten.muster")), QStringLiteral("Muster"));
    EXPECT_EQ(tenantLabel(QStringLiteral("daten.MÜLLER bau")), QStringLiteral("Müller Bau"));
    EXPECT_EQ(tenantLabel(QStringLiteral("daten")), QString());
    EXPECT_EQ(tenantNameOf(QStringLiteral("/x/daten.a")), QStringLiteral("a"));
    EXPECT_EQ(tenantNameOf(QStringLiteral("/x/daten.a.alt")), QStringLiteral("a"));
    EXPECT_EQ(tenantNameOf(QStringLiteral("/x/daten")), QString());
}

TEST(ProgramFolder, StartConfigAndApplicationSection) {
    QTemporaryDir dir;
    const QString exe = QDir(dir.path()).filePath(QStringLiteral("mivo"));
    writeFile(exe);
    mivo::os::PathMapper mapper;
    mapper.addRule(QStringLiteral("O:"), QStringLiteral("/mnt/o"));

    auto folders = resolveProgramFolders(exe, mapper);
    EXPECT_EQ(folders.cdefpath, QFileInfo(exe).absolutePath());
    EXPECT_EQ(folders.cmivonet, QFileInfo(exe).absoluteFilePath());

    writeFile(QDir(dir.path()).filePath(QStringLiteral("mivo.cfg")), "[Settings]\r\nDefpath=X\r\n");
    EXPECT_EQ(resolveProgramFolders(exe, mapper).cdefpath, QFileInfo(exe).absolutePath())
        << "a one-character Defpath is ignored";

    writeFile(QDir(dir.path()).filePath(QStringLiteral("mivo.cfg")),
              "[settings]\r\ndefpath=O:\\mivo\\\r\nUPDATE=\\\\srv\\neu\\mivo\r\n"
              "[Laufwerke]\r\n\\\\srv\\neu=/srv/neu\r\n");
    folders = resolveProgramFolders(exe, mapper);
    EXPECT_EQ(folders.cdefpath, QStringLiteral("/mnt/o/mivo"));
    EXPECT_EQ(folders.cmivonet, QStringLiteral("/srv/neu/mivo")) << "drive from the configuration";
    EXPECT_EQ(mapper.toLocal(QStringLiteral("\\\\SRV\\neu\\daten")), QStringLiteral("/srv/neu/daten"));

    const QChar s = QDir::separator();
    EXPECT_EQ(applicationSection(QStringLiteral("C:/Programme//mivo")),
              QString(s) + "Programme" + s + "mivo" + s);
    EXPECT_EQ(applicationSection(QStringLiteral("/opt/mivo/")), QString(s) + "opt" + s + "mivo" + s);
}

TEST(ProgramFolder, LauncherHandOver) {
    QTemporaryDir dir;
    const QString running = QDir(dir.path()).filePath(QStringLiteral("mivo"));
    writeFile(running);
    writeFile(QDir(dir.path()).filePath(QStringLiteral("mivo2")));
    const QString launchFile = QDir(dir.path()).filePath(QStringLiteral("mivo_Launch.txt"));
    const struct Case {
        const char* name;
        QByteArray launch;  // empty = no launcher file
        QStringList values;
        bool handsOver;
        QStringList arguments;
    } cases[] = {
        {"no launcher file", {}, {}, false, {}},
        {"names another program", "mivo2\r\n", {"", "a b", "", "C:\\Pro gramme"}, true,
         {"", "a b", "", "C:\\Pro gramme"}},
        {"trailing empty values dropped", " mivo2 ", {"auftrag", "", "", ""}, true, {"auftrag"}},
        {"names the running program", "MIVO", {}, false, {}},
        {"NOLAUNCHER in any value", "mivo2", {"", "", "NOLAUNCHERx"}, false, {}},
        {"nolauncher in lower case does not count", "mivo2", {"nolauncher"}, true, {"nolauncher"}},
        {"sqlsync mode", "mivo2", {"SQLSync"}, false, {}},
        {"missing target", "fehlt", {}, false, {}},
        {"target outside the program folder", "../mivo2", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(launchFile);
        if (!c.launch.isEmpty())
            writeFile(launchFile, c.launch);
        const auto request = launcherHandOver(dir.path(), running, c.values);
        ASSERT_EQ(request.has_value(), c.handsOver);
        if (request) {
            EXPECT_EQ(request->program, QDir(dir.path()).filePath(QStringLiteral("mivo2")));
            EXPECT_EQ(request->arguments, c.arguments);
            EXPECT_EQ(request->workingFolder, dir.path());
        }
    }
}

}  // namespace
