#include "platform/os/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QProcessEnvironment>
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

QString userName() {
    const auto env = QProcessEnvironment::systemEnvironment();
    QString name = env.value(QStringLiteral("USERNAME"));
    if (name.isEmpty())
        name = env.value(QStringLiteral("USER"));
    if (name.isEmpty())
        name = env.value(QStringLiteral("LOGNAME"));
    if (name.isEmpty())  // started without a login environment (services, CI)
        name = QDir(QDir::homePath()).dirName();
    return name;
}

}  // namespace mivo::os
