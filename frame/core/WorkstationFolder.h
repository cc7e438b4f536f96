#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace mivo::frame {

// Name of the per-workstation folder, from the folder of the running program file: every
// separator removed, upper case, everything up to the first ":" removed, blanks removed;
// "mivo" when nothing is left. "C:\Program Files\mivo" gives "PROGRAMFILESMIVO".
QString workstationFolderName(const QString& programFolder);

inline const QString kLocalSettingsFile = QStringLiteral("settings.db");
inline const QString kBackupFolder = QStringLiteral("savedLocalSettings");
inline constexpr int kKeptBackups = 25;

// Outcome of preparing the per-workstation folder.
struct WorkstationFolderResult {
    QString folder;              // empty when it could not be created
    QString backupFile;          // the backup made now, empty when none
    bool settingsReset = false;  // the settings file was unreadable and was set aside
    QString setAsideFile;        // where the unreadable file went
};

// Creates `<root>/<NAME>` and its backup folder, backs the settings file up under a dated
// name (never overwriting one), and keeps the newest kKeptBackups backups. An unreadable
// settings file is moved aside (not deleted), so that a fresh one starts with the defaults.
WorkstationFolderResult prepareWorkstationFolder(const QString& root, const QString& programFolder,
                                                 const QDateTime& now);

// Backup file name for a moment: settings_dd.MM.yyyy hh_mm_ss.db.
QString backupFileName(const QDateTime& when);
// Deletes the oldest backups (by the date-time in their names) until `keep` remain.
// Returns the number deleted.
int pruneBackups(const QString& backupFolder, int keep = kKeptBackups);

}  // namespace mivo::frame
