/*
 * Finds the data folder for the start. scanTenants lists the `daten.*` entries beside the program,
 * and resolveDataFolder combines that scan with the stored setting, asking the user through
 * StartupUi only when the folder at hand does not do. The two name functions read a folder name
 * differently: one makes a list text, the other the tenant's name.
 */
#include "frame/core/TenantFolders.h"

#include "frame/core/StartupUi.h"
#include "frame/core/TenantDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace mivo::frame {

// The pattern needs the dot, so plain `daten` is never counted. With databases in daten.b and
// daten.A plus a file daten.zip, `adaten` has three entries, `nmandanten` is 2 and `fallback` is
// daten.A, as sorting ignores case.
TenantScan scanTenants(const QString& programFolder) {
    TenantScan scan;
    const QDir dir(programFolder);
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral("daten.*")},
                                                    QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                    QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        scan.adaten << entry.fileName();
        if (entry.isDir() && holdsDatabase(entry.absoluteFilePath())) {
            scan.tenantFolders << entry.fileName();
            if (scan.fallback.isEmpty())
                scan.fallback = entry.absoluteFilePath();
        }
    }
    scan.nmandanten = static_cast<int>(scan.tenantFolders.size());
    return scan;
}

// Only whitespace starts a new word: "daten.NORD west" gives "Nord West", "daten.nord-west" gives
// "Nord-west".
QString tenantLabel(const QString& entry) {
    const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    QString label = entry.mid(dot + 1).toLower();
    bool wordStart = true;
    for (QChar& ch : label) {
        if (wordStart && ch.isLetter())
            ch = ch.toUpper();
        wordStart = ch.isSpace();
    }
    return label;
}

// Takes the part between the first and second dot, so "daten.a.b" gives "a", while tenantLabel
// takes the part after the last.
QString tenantNameOf(const QString& dataFolder) {
    const QString name = QFileInfo(dataFolder).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    const qsizetype second = name.indexOf(QLatin1Char('.'), dot + 1);
    return name.mid(dot + 1, second < 0 ? -1 : second - dot - 1);
}

// The result may be an existing folder without a database, for instance when the tenant choice is
// cancelled; callers must check it with holdsDatabase or tenantConnection.
DataFolderResult resolveDataFolder(const DataFolderRequest& request, StartupUi& ui) {
    DataFolderResult result;
    const QString standard = QDir(request.programFolder).filePath(QStringLiteral("daten"));
    QString folder = request.storedDataFolder.isEmpty() ? standard : request.storedDataFolder;
    if (!QFileInfo(folder).isDir())
        folder = standard;

    result.scan = scanTenants(request.programFolder);
    if (!holdsDatabase(folder) && result.scan.nmandanten > 0) {
        if (const auto chosen = ui.chooseTenant(result.scan.tenantFolders))
            folder = QDir(request.programFolder).filePath(*chosen);
    }
    if (!QFileInfo(folder).isDir() && !result.scan.fallback.isEmpty())
        folder = result.scan.fallback;
    // Reached with a missing folder and no tenants. A set `demoFolder` suppresses the dialog, and
    // cancelling the dialog leaves `dataFolder` empty.
    if (!QFileInfo(folder).isDir() && result.scan.nmandanten == 0) {
        if (!request.demoFolder.isEmpty()) {
            folder = request.demoFolder;
            result.usedDemo = true;
        } else if (const auto chosen = ui.chooseDataFolder()) {
            folder = *chosen;
        } else {
            folder.clear();
        }
    }
    if (!folder.isEmpty())
        result.dataFolder = QFileInfo(folder).absoluteFilePath();
    return result;
}

}  // namespace mivo::frame
