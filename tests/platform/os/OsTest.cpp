#include "platform/os/FileTimes.h"
#include "platform/os/PathMapper.h"
#include "platform/os/ProcessAccount.h"
#include "platform/os/Processes.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/Workstation.h"
#include "platform/os/WritableFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using mivo::os::PathMapper;

namespace {

TEST(PathMapper, MapsDrivesAndSharesToConfiguredRoots) {
    PathMapper mapper;
    mapper.addRule(QStringLiteral("O:"), QStringLiteral("/mnt/o/"));
    mapper.addRule(QStringLiteral("\\\\srv\\apps"), QStringLiteral("/srv/apps"));
    mapper.addRule(QStringLiteral("\\\\srv\\apps\\mivo"), QStringLiteral("/opt/mivo"));
    struct Case {
        const char* stored;
        const char* local;
    } cases[] = {
        {"O:\\mivo\\daten.Wesgo", "/mnt/o/mivo/daten.Wesgo"},
        {"o:\\mivo", "/mnt/o/mivo"},
        {"O:", "/mnt/o"},
        {"O:mivo", "/mnt/o/mivo"},
        {"\\\\SRV\\Apps\\daten", "/srv/apps/daten"},
        {"\\\\srv\\apps\\mivo\\daten", "/opt/mivo/daten"},   // the longer rule wins
        {"\\\\srv\\appsx\\daten", "//srv/appsx/daten"},      // no partial component match
        {"C:\\Programme\\mivo", "C:/Programme/mivo"},         // unmapped, separators only
        {"/home/anna/daten", "/home/anna/daten"},
        {"  O:\\x  ", "/mnt/o/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapper.toLocal(QString::fromUtf8(c.stored)), QString::fromUtf8(c.local)) << c.stored;
    EXPECT_TRUE(PathMapper::isWindowsPath(QStringLiteral("c:\\x")));
    EXPECT_TRUE(PathMapper::isWindowsPath(QStringLiteral("\\\\srv\\x")));
    EXPECT_FALSE(PathMapper::isWindowsPath(QStringLiteral("/srv/x")));
}

TEST(WritableFolders, ProbesByCreatingAFile) {
    QTemporaryDir dir;
    const QString nested = dir.filePath(QStringLiteral("a/b/c"));
    EXPECT_TRUE(mivo::os::ensureFolder(nested));
    EXPECT_TRUE(mivo::os::isWritableFolder(nested));
    EXPECT_TRUE(QDir(nested).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "the probe leaves nothing behind";
    EXPECT_FALSE(mivo::os::isWritableFolder(dir.filePath(QStringLiteral("fehlt"))));

    QFile file(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(mivo::os::ensureFolder(file.fileName())) << "a file is no folder";
#ifdef Q_OS_LINUX
    // Read-only for every user, root included.
    EXPECT_FALSE(mivo::os::isWritableFolder(QStringLiteral("/proc")));
    EXPECT_EQ(mivo::os::firstWritableFolder({QStringLiteral("/proc"), nested}),
              QDir(nested).absolutePath());
#endif
}

TEST(FileTimes, ReadsAndSetsTheLastWriteTime) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    EXPECT_EQ(mivo::os::lastWriteTime(path), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 30, 0));
    ASSERT_TRUE(mivo::os::setLastWriteTime(path, when));
    EXPECT_EQ(mivo::os::lastWriteTime(path), when);
}

#ifdef Q_OS_UNIX
TEST(Processes, ArgumentsReachTheProgramUnchanged) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    const QString value = QStringLiteral("C:\\Program Files\\mivo \"x\" $HOME; rm -rf /");
    ASSERT_TRUE(mivo::os::startProgram(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" > \"$2\""),
                                        QStringLiteral("sh"), value, out},
                                       dir.path()));
    QElapsedTimer timer;
    timer.start();
    QByteArray written;
    while (timer.elapsed() < 10000) {
        QFile f(out);
        if (f.open(QIODevice::ReadOnly) && (written = f.readAll()).size() == value.toUtf8().size())
            break;
        QThread::msleep(10);
    }
    EXPECT_EQ(QString::fromUtf8(written), value);
    EXPECT_FALSE(mivo::os::startProgram(dir.filePath(QStringLiteral("gibtsnicht")), {}));
}
#endif

#ifdef Q_OS_UNIX
// The workstation's identity binds it to a person for a login without password: it names the
// account the process runs under, whatever the environment claims.
TEST(Workstation, NamesTheSystemsAccountNotTheEnvironments) {
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    ASSERT_TRUE(id.waitForFinished(10000));
    QString account = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    if (id.exitCode() != 0) {  // an account without a name
        id.start(QStringLiteral("id"), {QStringLiteral("-u")});
        ASSERT_TRUE(id.waitForFinished(10000));
        account = QStringLiteral("uid ") + QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    }
    ASSERT_FALSE(account.isEmpty());

    const char* names[] = {"USER", "USERNAME", "LOGNAME"};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = qgetenv(names[i]);
        qputenv(names[i], "mallory");  // any local user can set these
    }
    mivo::os::setWorkstationIdentification({});
    EXPECT_EQ(mivo::os::processAccountName(), account);
    EXPECT_EQ(mivo::os::workstationIdentification(), mivo::os::computerName() + QStringLiteral(" # ") + account);
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}
#endif

}  // namespace
