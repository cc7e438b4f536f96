/*
 * Holds one counter value per cache name, normalising the name alike on writing and reading, so
 * both must change together.
 */
#include "navigator/lists/RefreshStamps.h"

namespace mivo::navigator::lists {

bool RefreshStamps::set(const QString& name, qint64 bound) {
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return false;
    // A later stamp for the same name replaces the earlier one.
    stamps_.insert(key, bound);
    return true;
}

std::optional<qint64> RefreshStamps::get(const QString& name) const {
    auto it = stamps_.constFind(name.trimmed().toLower());
    if (it == stamps_.constEnd())
        return std::nullopt;
    return it.value();
}

}  // namespace mivo::navigator::lists
