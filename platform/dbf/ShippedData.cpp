/*
 * Locates the shipped tables by joining a file name to the folder, which is worked out anew on
 * each call.
 */
#include "platform/dbf/ShippedData.h"

#include <QCoreApplication>
#include <QDir>

namespace mivo::dbf {

QString shippedDataFolder() {
    const QString folder = qEnvironmentVariable("MIVO_SHIPPED_DATA_DIR");
    // An empty variable counts as unset.
    if (!folder.isEmpty())
        return folder;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sonstige tabellen"));
}

QString shippedFile(const QString& name) { return QDir(shippedDataFolder()).filePath(name); }

}  // namespace mivo::dbf
