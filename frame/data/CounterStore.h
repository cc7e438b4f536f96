#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// Counters of the counter table `ntabelle`: one row per key with the last value drawn.
// Number ranges keep their counters here, other parts keep theirs under their own keys.

// The last value stored for the key; 0 when the counter does not exist yet. No lock.
qint64 counterValue(db::Database& db, const QString& key);

// Runs `step` on the counter's current value while its row is locked against every other
// connection (SQLite: BEGIN IMMEDIATE; PostgreSQL: the row FOR UPDATE), creating the row
// with value 0 when it is missing. `step` returns the value to store, or nullopt to keep it.
// The transaction ends before this returns, so callers show messages after it, never while
// the counter is held. Returns the value `step` saw. Throws DbError (kind Lock when the row
// stayed locked by someone else beyond the lock timeout).
qint64 withLockedCounter(db::Database& db, const QString& key,
                         const std::function<std::optional<qint64>(qint64 current)>& step);

}  // namespace mivo::frame
