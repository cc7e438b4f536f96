#pragma once

#include "navigator/lists/ListCache.h"

#include <QHash>

namespace mivo::navigator::lists {

// The search-first mode of the article lists in front of the cache: a node click that would
// need the full query shows a placeholder (one row, interne_id -1) and reads nothing; the next
// rebuild runs the query, or the number search when a number is typed, whose result is marked
// on its first row (interne_lnummer) and replaced by the full query on the next build. Lists
// without the mode pass straight to the cache.
class SearchFirst {
public:
    SearchFirst(ListCache& cache, db::Database& db) : cache_(cache), db_(db) {}

    // `forceFull`: the full query runs where the cache would refresh (labfrageneu).
    const ResultSet& show(const BuiltList& list, const std::vector<SortKey>& sort, qint64 currentId = 0,
                          ListCache::Outcome* outcome = nullptr, bool forceFull = false);
    bool isPlaceholder(const QString& cacheName) const { return placeholders_.contains(cacheName); }
    void clear();

private:
    ListCache& cache_;
    db::Database& db_;
    QHash<QString, ResultSet> placeholders_;
    QHash<QString, ResultSet> numberResults_;
};

}  // namespace mivo::navigator::lists
