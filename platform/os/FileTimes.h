#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace mivo::os {

// Last-write time of a file in local time; nullopt when the file does not exist.
std::optional<QDateTime> lastWriteTime(const QString& path);
bool setLastWriteTime(const QString& path, const QDateTime& when);

}  // namespace mivo::os
