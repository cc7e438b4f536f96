/*
 * Decides for a list whether its query runs in full or whether only its changed entries are read
 * again, and keeps the rows between calls. show() finds the entry by cache name, takes the change
 * counter's bound, collects the ids changed since the stored stamp and swaps their rows in. Rows
 * and stamp belong together: a stamp moves on only after the matching read has succeeded. Tables
 * are registered with the counter before the first read that relies on it.
 */
#include "navigator/lists/ListCache.h"

#include "platform/db/ChangeCounter.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {
const QString kLinks = QStringLiteral("katzuordnung");
const QString kPositions = QStringLiteral("auftragdetail");

void addUnique(std::vector<qint64>& ids, qint64 id) {
    if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}
}  // namespace

ListCache::ListCache(db::Database& db) : db_(db) {
    logFile_ = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nodeclick2.log"));
}

// watched_ survives clear(), so a table is registered once per cache object. Order positions are
// watched only when the query joins them, the same test show() uses when it collects their ids.
void ListCache::watch(const ListQuery& q) {
    auto once = [&](const QString& table, const QString& entryField, const QString& typeField) {
        if (watched_.contains(table))
            return;
        db::ChangeCounter::watch(db_, table, entryField, typeField);
        watched_.insert(table, true);
    };
    once(q.table(), q.idField(), {});
    once(kLinks, F::katzuordnung::akt_nzuord, F::katzuordnung::akt_nstatus);
    if (q.table() == QStringLiteral("auftrag") && q.hasAlias(kPositions))
        once(kPositions, F::auftragdetail::adt_naufid, {});
}

void ListCache::full(Entry& entry, const ListQuery& query, const QString& name) {
    // A list that is never refreshed needs no bound (and the counter may not exist yet).
    if (!watched_.contains(query.table())) {
        entry.rows.setRows(ResultSet::fetch(db_, query.render(), query.resultKinds()));
        return;
    }
    const qint64 bound = db::ChangeCounter::bound(db_);
    // If the fetch throws, neither the old rows nor the old stamp is touched.
    entry.rows.setRows(ResultSet::fetch(db_, query.render(), query.resultKinds()));
    stamps_.set(name, bound);
}

// The returned reference points into the stored entry. It ends with clear(), or when a list with
// other columns is shown under the same name.
const ResultSet& ListCache::show(const BuiltList& list, const std::vector<SortKey>& sort, qint64 currentId, bool forceFull,
                                 Outcome* outcome) {
    const ListQuery& q = *list.query;
    Outcome out;
    auto& slot = entries_[list.cacheName];
    // A partial refresh needs existing rows, a stamp to count from and the same column names,
    // because re-read rows are placed among the old ones by column.
    const bool known = slot && list.cacheable && stamps_.get(list.cacheName) && slot->rows.names() == q.resultNames();
    if (!slot || slot->rows.names() != q.resultNames())
        slot = std::make_shared<Entry>(Entry{ResultSet(q.resultNames(), q.resultKinds(), q.idColumn())});
    Entry& entry = *slot;
    entry.rows.setSort(sort);
    if (list.cacheable)
        watch(q);
    if (!known || forceFull) {
        full(entry, q, list.cacheName);
    } else {
        const qint64 since = *stamps_.get(list.cacheName);
        const qint64 bound = db::ChangeCounter::bound(db_);
        // Asking for 101 ids is enough to see that the limit of 100 is passed. Ids from several
        // tables are merged first: 60 changed orders and 50 others with changed links make 110, so
        // the full query runs.
        std::vector<qint64> ids = db::ChangeCounter::changedSince(db_, q.table(), since, kMaxPartial + 1);
        for (qint64 id : db::ChangeCounter::changedSince(db_, kLinks, since, kMaxPartial + 1, -1))
            addUnique(ids, id);
        if (q.hasAlias(kPositions) && q.table() == QStringLiteral("auftrag"))
            for (qint64 id : db::ChangeCounter::changedSince(db_, kPositions, since, kMaxPartial + 1))
                addUnique(ids, id);
        if (int(ids.size()) > kMaxPartial) {
            // The bound taken above is older than this read, so it can serve as the stamp without
            // asking again.
            entry.rows.setRows(ResultSet::fetch(db_, q.render(), q.resultKinds()));
            stamps_.set(list.cacheName, bound);
        } else {
            // The change counter sees every change to the current entry too: alone it is not
            // read again, so an activation without changes reads nothing.
            if (!ids.empty())
                addUnique(ids, currentId);
            try {
                if (beforeReread)
                    beforeReread(ids);
                // Without ids nothing is read, yet the stamp still moves on to the new bound.
                if (!ids.empty())
                    entry.rows.replaceEntries(ids, ResultSet::fetch(db_, q.render(&ids), q.resultKinds()));
                stamps_.set(list.cacheName, bound);
                out.full = false;
                out.changed = int(ids.size());
            } catch (const std::exception& error) {
                // The ids are logged before the full query runs. If that fails too, its exception
                // leaves show() and the caller's outcome stays unwritten.
                log(QString::fromUtf8(error.what()), q.idField(), ids);
                out.afterFailure = true;
                full(entry, q, list.cacheName);
            }
        }
    }
    if (outcome)
        *outcome = out;
    return entry.rows;
}

const ResultSet* ListCache::find(const QString& name) const {
    auto it = entries_.constFind(name);
    return it == entries_.constEnd() || !it.value() ? nullptr : &it.value()->rows;
}

void ListCache::clear() {
    entries_.clear();
    stamps_.clear();
}

// A log file that cannot be opened is skipped, so logging does not hold up the full query that
// follows.
void ListCache::log(const QString& message, const QString& idField, const std::vector<qint64>& ids) const {
    QFile file(logFile_);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QStringList list;
    for (qint64 id : ids)
        list << QString::number(id);
    const QString text = QStringLiteral("Fehler bei der Aktualisierung: %1\r%2: %3\rWerte: \r\r\n")
                             .arg(message, idField, list.join(QStringLiteral(", ")));
    file.write(text.toUtf8());
}

}  // namespace mivo::navigator::lists
