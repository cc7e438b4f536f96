#include "platform/os/FileTimes.h"

#include <QFile>
#include <QFileInfo>

namespace mivo::os {

std::optional<QDateTime> lastWriteTime(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.lastModified();
}

bool setLastWriteTime(const QString& path, const QDateTime& when) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.setFileTime(when, QFileDevice::FileModificationTime);
}

}  // namespace mivo::os
