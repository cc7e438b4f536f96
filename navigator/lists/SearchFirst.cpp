/*
 * Decides whether a search-first list shows a placeholder, a number search or the cached full
 * list. Whatever needs the full query waits behind the placeholder until a build with `rebuild`
 * set; both hashes are keyed by cache name. The returned reference may point into them, so it
 * should not be kept across a later show() or clear().
 */
#include "navigator/lists/SearchFirst.h"

namespace mivo::navigator::lists {

namespace {
ResultSet placeholder() {
    ResultSet rows({QStringLiteral("auswahl"), QStringLiteral("interne_id"), QStringLiteral("interne_lnummer")},
                   {ColumnKind::Logical, ColumnKind::Integer, ColumnKind::Logical}, 1);
    rows.setRows({{false, qint64(-1), false}});
    return rows;
}
}  // namespace

const ResultSet& SearchFirst::show(const BuiltList& list, const std::vector<SortKey>& sort, qint64 currentId,
                                   ListCache::Outcome* outcome, bool forceFull) {
    const QString& name = list.cacheName;
    if (!list.searchFirst)
        return cache_.show(list, sort, currentId, forceFull, outcome);
    const bool wasPlaceholder = placeholders_.contains(name);
    // Taken out on each call, so a number result serves one display and then forces the full query
    // or a placeholder.
    const bool wasNumberResult = numberResults_.remove(name) > 0;
    const ResultSet* cached = cache_.find(name);
    const bool needsFull = wasPlaceholder || wasNumberResult || !list.cacheable || !cached || !cache_.stamps().get(name) ||
                           cached->names() != list.query->resultNames();
    if (needsFull && !list.rebuild) {
        if (outcome)
            *outcome = {};
        return placeholders_.insert(name, placeholder()).value();
    }
    placeholders_.remove(name);
    if (needsFull && wasPlaceholder && list.numberQuery) {
        const ListQuery& q = *list.numberQuery;
        ResultSet rows(q.resultNames(), q.resultKinds(), q.idColumn());
        std::vector<std::vector<QVariant>> found = ResultSet::fetch(db_, q.render(), q.resultKinds());
        // Index 1 must be interne_lnummer in the number query; the mark goes on the first row as
        // fetched.
        if (!found.empty())
            found.front()[1] = true;  // interne_lnummer
        rows.setSort(sort);
        rows.setRows(std::move(found));
        if (outcome)
            *outcome = {};
        return numberResults_.insert(name, std::move(rows)).value();
    }
    return cache_.show(list, sort, currentId, needsFull || forceFull, outcome);
}

void SearchFirst::clear() {
    placeholders_.clear();
    numberResults_.clear();
}

}  // namespace mivo::navigator::lists
