#pragma once

#include "navigator/lists/ListBuild.h"
#include "navigator/lists/RefreshStamps.h"
#include "navigator/lists/ResultSet.h"

#include <QHash>
#include <functional>
#include <memory>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// The cached lists of one navigator: one result per cache name, refreshed from the tenant's
// change counter. The bound is taken before every read, so that a change committed while the
// list is read is fetched on the next refresh; a refresh reads every changed entry (updates,
// inserts, soft deletes, restores, folder moves) of the listed table again in one query and
// replaces all its rows; more than 100 changed entries, or a failing re-read, run the full
// query.
class ListCache {
public:
    static constexpr int kMaxPartial = 100;

    struct Outcome {
        bool full = true;
        int changed = 0;          // entries read again by a partial refresh
        bool afterFailure = false;  // the partial refresh failed and the full query ran
    };

    explicit ListCache(db::Database& db);

    // Runs the list's query, or refreshes its cached rows; `currentId` is read again with the
    // changed entries.
    // Throws DbError when the full query fails.
    const ResultSet& show(const BuiltList& list, const std::vector<SortKey>& sort, qint64 currentId = 0,
                          bool forceFull = false, Outcome* outcome = nullptr);
    const ResultSet* find(const QString& name) const;
    // Every cache and stamp dropped (the navigator's full refresh).
    void clear();
    RefreshStamps& stamps() { return stamps_; }
    // Where failed refreshes are logged (nodeclick2.log in the program folder by default).
    void setLogFile(const QString& file) { logFile_ = file; }
    // Test seam: runs before the changed entries are read again.
    std::function<void(const std::vector<qint64>&)> beforeReread;

private:
    struct Entry {
        ResultSet rows;
    };
    void watch(const ListQuery& query);
    void full(Entry& entry, const ListQuery& query, const QString& name);
    void log(const QString& message, const QString& idField, const std::vector<qint64>& ids) const;

    db::Database& db_;
    QHash<QString, std::shared_ptr<Entry>> entries_;
    RefreshStamps stamps_;
    QString logFile_;
    QHash<QString, bool> watched_;
};

}  // namespace mivo::navigator::lists
