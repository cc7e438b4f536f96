#include "platform/os/WritableFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace mivo::os {

bool ensureFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

bool isWritableFolder(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".mivo-probe-XXXXXX")));
    return probe.open();
}

QString firstWritableFolder(const QStringList& candidates) {
    for (const QString& candidate : candidates)
        if (ensureFolder(candidate) && isWritableFolder(candidate))
            return QDir(candidate).absolutePath();
    return {};
}

}  // namespace mivo::os
