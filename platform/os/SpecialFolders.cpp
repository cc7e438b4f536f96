#include "platform/os/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QStandardPaths>

namespace mivo::os {

QString appDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString vendorDataFolder() {
    const QString own = appDataFolder();
    if (own.isEmpty())
        return {};
    // The parent need not exist yet; the caller creates what it needs.
    return QFileInfo(own).absolutePath();
}

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString tempFolder() { return QDir::tempPath(); }

QString computerName() { return QSysInfo::machineHostName(); }

}  // namespace mivo::os
