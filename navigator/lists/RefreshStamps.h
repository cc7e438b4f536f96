#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace mivo::navigator::lists {

// The refresh stamps of the cached lists: per cache name (trimmed, lower case) the change
// counter's bound taken before its last full query or refresh. A list without a stamp is read
// in full; the store goes with the navigator's data session.
class RefreshStamps {
public:
    // False (and nothing stored) for an empty name.
    bool set(const QString& name, qint64 bound);
    std::optional<qint64> get(const QString& name) const;
    void clear() { stamps_.clear(); }
    int size() const { return int(stamps_.size()); }

private:
    QHash<QString, qint64> stamps_;
};

}  // namespace mivo::navigator::lists
