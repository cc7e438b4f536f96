/*
 * Derives a folder name from the program's path, creates that folder with its backup folder under
 * the given root, and looks after the settings file in it. A readable settings file is copied to a
 * dated backup, an unreadable one is moved aside, and then the surplus of old backups goes. The
 * age of a backup is read from its name, not from the file system, so the code that writes the
 * names and the code that parses them depend on one format.
 */
#include "frame/core/WorkstationFolder.h"

#include "frame/core/LocalSettings.h"
#include "platform/os/WritableFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace mivo::frame {

namespace {
// Must agree with the pattern in stampOf: a backup named in another format would not be recognised
// there and so never pruned. Underscores separate the time because Windows allows no colon in a
// file name.
const QString kStampFormat = QStringLiteral("dd.MM.yyyy hh_mm_ss");

QDateTime stampOf(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^settings_(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d_\\d\\d_\\d\\d)\\.db$"));
    const auto match = pattern.match(fileName);
    if (!match.hasMatch())
        return {};
    // Digits in the right places need not be a date: 99.99.2024 passes the pattern but gives an
    // invalid QDateTime, and pruneBackups leaves such a file alone.
    return QDateTime::fromString(match.captured(1), kStampFormat);
}
}  // namespace

QString workstationFolderName(const QString& programFolder) {
    QString name = programFolder;
    name.remove(QLatin1Char('\\'));
    name.remove(QLatin1Char('/'));
    name = name.toUpper();
    // A network path has no colon and keeps its whole text: "\\srv\apps\mivo" gives "SRVAPPSMIVO".
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        name = name.mid(colon + 1);
    name.remove(QLatin1Char(' '));
    return name.isEmpty() ? QStringLiteral("mivo") : name;
}

QString backupFileName(const QDateTime& when) {
    return QStringLiteral("settings_%1.db").arg(when.toString(kStampFormat));
}

int pruneBackups(const QString& backupFolder, int keep) {
    struct Backup {
        QDateTime stamp;
        QString path;
    };
    std::vector<Backup> backups;
    const QDir dir(backupFolder);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("settings_*.db")}, QDir::Files)) {
        const QDateTime stamp = stampOf(info.fileName());
        if (stamp.isValid())
            backups.push_back({stamp, info.absoluteFilePath()});
    }
    if (static_cast<int>(backups.size()) <= keep)
        return 0;
    // Newest first, so everything from index `keep` on is surplus: of 27 backups with keep 25,
    // indexes 25 and 26 go. The names themselves would sort wrongly, "01.02.2024" before
    // "31.01.2024".
    std::sort(backups.begin(), backups.end(),
              [](const Backup& a, const Backup& b) { return a.stamp > b.stamp; });
    int removed = 0;
    for (std::size_t i = keep; i < backups.size(); ++i) {
        // The companion files of the engine go with their backup.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(backups[i].path + suffix);
        ++removed;
    }
    return removed;
}

WorkstationFolderResult prepareWorkstationFolder(const QString& root, const QString& programFolder,
                                                 const QDateTime& now) {
    WorkstationFolderResult result;
    // Without a known root the folder would land relative to whatever the current folder is.
    if (root.isEmpty() || QDir::isRelativePath(root))
        return result;
    const QString folder = QDir(root).filePath(workstationFolderName(programFolder));
    const QString backups = QDir(folder).filePath(kBackupFolder);
    if (!os::ensureFolder(folder) || !os::ensureFolder(backups))
        return result;
    // Set only once both folders exist, so a non-empty folder also vouches for the backup folder.
    result.folder = QDir(folder).absolutePath();

    const QString settings = QDir(folder).filePath(kLocalSettingsFile);
    if (QFileInfo::exists(settings)) {
        if (LocalSettings::isReadable(settings)) {
            // Opening and closing the file folded its journal in, so the copy is complete.
            const QString target = QDir(backups).filePath(backupFileName(now));
            // A second call within the same second finds the target present, keeps it and leaves
            // backupFile empty.
            if (!QFileInfo::exists(target) && QFile::copy(settings, target))
                result.backupFile = target;
        } else {
            result.settingsReset = true;
            result.setAsideFile = QDir(folder).filePath(
                QStringLiteral("settings_unlesbar_%1.db").arg(now.toString(kStampFormat)));
            QFile::rename(settings, result.setAsideFile);
            // The journal files belong to the file moved away and must not lie beside a fresh
            // settings.db.
            QFile::remove(settings + QStringLiteral("-wal"));
            QFile::remove(settings + QStringLiteral("-shm"));
        }
    }
    // Runs after the copy, so the new backup counts among those kept.
    pruneBackups(backups);
    return result;
}

}  // namespace mivo::frame
