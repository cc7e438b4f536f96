#pragma once
// One limit for every reader of a file that comes from outside: a file above it is refused
// before it is read, so a wrong or hostile file cannot take the workstation's memory.
#include <QString>

#include <optional>

namespace mivo::os {

// Far above what real files of these formats reach (a wholesaler's full catalogue, a year of
// bank statements), far below what a workstation's memory holds.
inline constexpr qint64 kEinlesegrenzeBytes = 64LL * 1024 * 1024;

// The German refusal for a file above the limit, nothing when it may be read (a file that
// does not exist is left to the reader's own message).
std::optional<QString> zuGrossZumEinlesen(const QString& pfad, qint64 grenze = kEinlesegrenzeBytes);

}  // namespace mivo::os
