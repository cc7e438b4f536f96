#include "platform/os/Einlesegrenze.h"

#include <QFileInfo>

namespace mivo::os {

std::optional<QString> zuGrossZumEinlesen(const QString& pfad, qint64 grenze) {
    const QFileInfo info(pfad);
    if (!info.exists() || info.size() <= grenze)
        return std::nullopt;
    return QStringLiteral("Die Datei \"%1\" ist größer als %2 MB und wird nicht eingelesen.")
        .arg(info.fileName())
        .arg(grenze / (1024 * 1024));
}

}  // namespace mivo::os
