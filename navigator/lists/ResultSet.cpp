/*
 * Reads query rows, converts the cells to their column kinds, and keeps them sorted and indexed by
 * entry id. Rows enter through setRows() or replaceEntries(); makeRow() adds the collation keys
 * that less() compares, and firstRow_ maps an id to its first row. Three things must therefore
 * stay in step: the order of rows_, the keys made for the current sort_, and the positions in
 * firstRow_. Small refreshes try replaceSingleRows() first, which moves single rows, and otherwise
 * the affected entries are rebuilt and the whole index with them.
 */
#include "navigator/lists/ResultSet.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/TextMatch.h"

#include <QCollator>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace mivo::navigator::lists {

namespace {
// Built once and shared, since sort keys can only be compared when they come from the same
// collation settings. Without numeric mode "10" sorts before "9".
const QCollator& collator() {
    static const QCollator c = [] {
        QCollator k{QLocale(QLocale::German, QLocale::Germany)};
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        return k;
    }();
    return c;
}
// Dates equal to this one count as empty; typed() turns them into a null QDate or QDateTime.
const QDate kEmptyDate(1, 1, 1);

// Reads no further than the caller has checked: s must hold at least from + count characters. A
// character that is no digit gives -1.
int digits(const QString& s, int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "YYYY-MM-DD" as SQLite stores dates, without the general parser.
QDate isoDate(const QString& s) {
    // Only the first ten characters count, so a full timestamp gives its date.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-')
        return QDate(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    return QDate::fromString(s.left(10), Qt::ISODate);
}
}  // namespace

namespace {
// A number stored as text (PostgreSQL's numeric): read without the locale machinery, with the
// same correctly rounded result; anything unusual takes QString::toDouble.
double textNumber(const QString& text) {
    char buffer[64];
    const qsizetype n = text.size();
    if (n > 0 && n < qsizetype(sizeof buffer)) {
        const QChar* c = text.constData();
        bool plain = true;
        for (qsizetype i = 0; i < n && plain; ++i) {
            const char16_t ch = c[i].unicode();
            plain = (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-';
            buffer[i] = char(ch);
        }
        double value = 0;
        if (plain) {
            const auto [end, error] = std::from_chars(buffer, buffer + n, value);
            // The whole text must have been consumed: "1-2" stops after the 1 and is therefore not
            // taken as 1.
            if (error == std::errc() && end == buffer + n)
                return value;
        }
    }
    return text.toDouble();
}

// The first block answers the frequent cases without a general conversion; its casts rely on the
// type id tested just before them. The switch handles nulls, which become the kind's empty value
// (false, 0, null date, empty text), and the remaining types.
QVariant typed(const QVariant& raw, ColumnKind kind, bool null) {
    // A value already of its column's type stays as it is (a copy shares its data).
    const int type = raw.typeId();
    if (!null) {
        if (kind == ColumnKind::Logical && type == QMetaType::LongLong)
            return *static_cast<const qlonglong*>(raw.constData()) != 0;
        if ((kind == ColumnKind::Logical && type == QMetaType::Bool) || (kind == ColumnKind::Integer && type == QMetaType::LongLong) ||
            (kind == ColumnKind::Number && type == QMetaType::Double))
            return raw;
        if (kind == ColumnKind::Number && type == QMetaType::QString)
            return textNumber(*static_cast<const QString*>(raw.constData()));
        if (kind == ColumnKind::Text && type == QMetaType::QString) {
            const QString& text = *static_cast<const QString*>(raw.constData());
            return text.endsWith(u' ') ? QVariant(db::rightTrimmed(text)) : raw;
        }
    }
    switch (kind) {
    case ColumnKind::Logical:
        // Of the texts, only "1" and "t" count as true.
        return null ? false : (raw.typeId() == QMetaType::QString ? raw.toString() == QStringLiteral("1") || raw.toString() == QStringLiteral("t")
                                                                   : raw.toBool());
    case ColumnKind::Integer:
        if (null)
            return qint64(0);
        // Goes through double because toLongLong() would reject a text with decimals: "12.00"
        // gives 12.
        return raw.typeId() == QMetaType::QString ? qint64(raw.toString().toDouble()) : raw.toLongLong();
    case ColumnKind::Number:
        if (null)
            return 0.0;
        return raw.typeId() == QMetaType::QString ? raw.toString().toDouble() : raw.toDouble();
    case ColumnKind::Date: {
        const QDate d = null ? QDate() : (raw.typeId() == QMetaType::QDate ? raw.toDate() : isoDate(raw.toString()));
        return d == kEmptyDate ? QDate() : d;
    }
    case ColumnKind::DateTime: {
        QDateTime t;
        if (!null && raw.typeId() == QMetaType::QString) {
            const QString s = raw.toString();
            // In "2024-03-05 14:30:00" the hour starts at 11, the minute at 14 and the second at
            // 17, hence at least 19 characters. The separator at 10 is not looked at; a shorter
            // text means midnight.
            t = s.size() >= 19 ? QDateTime(isoDate(s), QTime(digits(s, 11, 2), digits(s, 14, 2), digits(s, 17, 2)))
                               : QDateTime(isoDate(s), QTime(0, 0));
        } else if (!null) {
            t = raw.toDateTime();
        }
        return t.date() == kEmptyDate ? QDateTime() : t;
    }
    case ColumnKind::Text:
        return null ? QString() : db::rightTrimmed(raw.toString());
    }
    return raw;
}
}  // namespace

QVariant typedValue(const QVariant& raw, ColumnKind kind) { return typed(raw, kind, raw.isNull()); }

QVariant typedPresent(const QVariant& raw, ColumnKind kind) { return typed(raw, kind, false); }

QString canonicalText(const QVariant& v, ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Logical:
        return v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case ColumnKind::Integer:
        return QString::number(v.toLongLong());
    case ColumnKind::Number:
        // Four fixed decimals, so 1.5 reads "1.5000" and smaller differences do not show.
        return QString::number(v.toDouble(), 'f', 4);
    case ColumnKind::Date:
        return v.toDate().toString(Qt::ISODate);
    case ColumnKind::DateTime:
        return v.toDateTime().toString(Qt::ISODate);
    case ColumnKind::Text:
        return v.toString();
    }
    return v.toString();
}

ResultSet::ResultSet(QStringList names, std::vector<ColumnKind> kinds, int idColumn)
    : names_(std::move(names)), kinds_(std::move(kinds)), idColumn_(idColumn) {}

std::vector<std::vector<QVariant>> ResultSet::fetch(db::Database& db, const Sql& query, const std::vector<ColumnKind>& kinds) {
    std::vector<std::vector<QVariant>> rows;
    // Forward only, numbers as numbers: the rows are typed here anyway.
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    bool ok = q.prepare(query.text);
    for (int i = 0; i < query.params.size(); ++i)
        q.addBindValue(db::Database::bindable(query.params.at(i), query.text, i));
    // exec() is skipped after a failed prepare, so lastError() still tells what prepare met.
    if (ok)
        ok = q.exec();
    if (!ok) {
        const QSqlError e = q.lastError();
        throw db::DbError(db::classifyError(db.engine(), e.nativeErrorCode(), e.text()), e.text(), e.nativeErrorCode(), query.text);
    }
    // Cells are read by position: the query must deliver its columns in the order of `kinds`, and
    // further columns are ignored.
    const int n = int(kinds.size());
    while (q.next()) {
        std::vector<QVariant> cells;
        cells.reserve(std::size_t(n));
        for (int c = 0; c < n; ++c)
            cells.push_back(typedValue(q.value(c), kinds[std::size_t(c)]));
        rows.push_back(std::move(cells));
    }
    return rows;
}

int ResultSet::column(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qint64 ResultSet::id(int r) const { return idColumn_ < 0 ? 0 : value(r, idColumn_).toLongLong(); }

int ResultSet::rowOf(qint64 id) const {
    auto it = firstRow_.find(id);
    return it == firstRow_.end() ? -1 : it->second;
}

// Adds one key for each text column of the sort, in sort order. The keys fit only the sort_ they
// were made under.
ResultSet::Row ResultSet::makeRow(std::vector<QVariant> cells) const {
    Row row{std::move(cells), {}};
    for (const auto& [c, desc] : sort_)
        if (kinds_[std::size_t(c)] == ColumnKind::Text)
            row.keys.push_back(collator().sortKey(row.cells[std::size_t(c)].toString()));
    return row;
}

bool ResultSet::less(const Row& a, const Row& b) const {
    std::size_t k = 0;
    for (const auto& [c, desc] : sort_) {
        int cmp = 0;
        const QVariant& x = a.cells[std::size_t(c)];
        const QVariant& y = b.cells[std::size_t(c)];
        switch (kinds_[std::size_t(c)]) {
        case ColumnKind::Text:
            cmp = a.keys[k].compare(b.keys[k]);
            // Advances on text columns only, as makeRow() stores no key for others: with a sort by
            // a number and then a text, keys[0] belongs to the second column.
            ++k;
            break;
        case ColumnKind::Number:
            cmp = x.toDouble() < y.toDouble() ? -1 : (y.toDouble() < x.toDouble() ? 1 : 0);
            break;
        case ColumnKind::Date:
            cmp = x.toDate() < y.toDate() ? -1 : (y.toDate() < x.toDate() ? 1 : 0);
            break;
        case ColumnKind::DateTime:
            cmp = x.toDateTime() < y.toDateTime() ? -1 : (y.toDateTime() < x.toDateTime() ? 1 : 0);
            break;
        default:
            cmp = x.toLongLong() < y.toLongLong() ? -1 : (y.toLongLong() < x.toLongLong() ? 1 : 0);
            break;
        }
        if (cmp != 0)
            return desc ? cmp > 0 : cmp < 0;
    }
    // Ties go by ascending id, also under a descending sort.
    if (idColumn_ >= 0)
        return a.cells[std::size_t(idColumn_)].toLongLong() < b.cells[std::size_t(idColumn_)].toLongLong();
    return false;
}

void ResultSet::reindex() {
    firstRow_.clear();
    firstRow_.reserve(rows_.size());
    if (idColumn_ < 0)
        return;
    // emplace() keeps the first row of an id that occurs twice. firstRow_ is then smaller than
    // rows_, which is how replaceSingleRows() notices entries with several rows.
    for (int r = 0; r < int(rows_.size()); ++r)
        firstRow_.emplace(id(r), r);
}

void ResultSet::setRows(std::vector<std::vector<QVariant>> rows) {
    rows_.clear();
    rows_.reserve(rows.size());
    for (auto& cells : rows)
        rows_.push_back(makeRow(std::move(cells)));
    // The stable sort leaves rows that compare equal, such as several rows of one entry, in the
    // order they came in.
    if (!sort_.empty())
        std::stable_sort(rows_.begin(), rows_.end(), [this](const Row& a, const Row& b) { return less(a, b); });
    reindex();
}

// All tests come before the first change, so on false neither the list nor `rows` has been touched
// and replaceEntries() can still use both.
bool ResultSet::replaceSingleRows(const std::vector<qint64>& ids, std::vector<std::vector<QVariant>>& rows) {
    if (idColumn_ < 0 || firstRow_.size() != rows_.size() || rows.size() != ids.size())
        return false;
    std::unordered_map<qint64, std::size_t> fresh;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!fresh.emplace(rows[i][std::size_t(idColumn_)].toLongLong(), i).second)
            return false;
    for (qint64 key : ids)
        if (!fresh.count(key) || !firstRow_.count(key))
            return false;
    for (qint64 key : ids) {
        // Looked up anew in each pass, because moving an earlier row may have shifted this one.
        // Rows are replaced one at a time so that all others are in order when moveIntoPlace()
        // searches.
        const int at = firstRow_.at(key);
        rows_[std::size_t(at)] = makeRow(std::move(rows[fresh.at(key)]));
        if (!sort_.empty())
            moveIntoPlace(at);
    }
    return true;
}

// At most one neighbour is out of order with the row, and it tells the direction. If the last of
// 10, 20, 30, 40 becomes 15, the search gives place 1 and the rotation yields 10, 15, 20, 30.
void ResultSet::moveIntoPlace(int at) {
    const auto lessRow = [this](const Row& a, const Row& b) { return less(a, b); };
    const auto first = rows_.begin();
    const auto pos = first + at;
    int from = at, to = at;
    if (at > 0 && less(*pos, *(pos - 1))) {
        from = int(std::upper_bound(first, pos, *pos, lessRow) - first);
        std::rotate(first + from, pos, pos + 1);
    } else if (at + 1 < int(rows_.size()) && less(*(pos + 1), *pos)) {
        // The search ends on the first greater row, and the moved row lands just before it, hence
        // the -1: 25, 20, 30, 40 gives place 1 and 20, 25, 30, 40.
        to = int(std::upper_bound(pos + 1, rows_.end(), *pos, lessRow) - first) - 1;
        std::rotate(pos, pos + 1, first + to + 1);
    }
    // Only rows between the old and the new place have shifted; the other index entries still
    // hold.
    for (int r = from; r <= to; ++r)
        firstRow_[id(r)] = r;
}

// Entries are told apart by id, so the set needs an id column.
void ResultSet::replaceEntries(const std::vector<qint64>& ids, std::vector<std::vector<QVariant>> rows) {
    const std::unordered_set<qint64> changed(ids.begin(), ids.end());
    // Equal sizes mean that no id is repeated, which replaceSingleRows() requires.
    if (changed.size() == ids.size() && replaceSingleRows(ids, rows))
        return;
    // Without a sort a changed entry keeps its place; a new one goes to the end.
    std::unordered_map<qint64, std::vector<Row>> fresh;
    for (auto& cells : rows) {
        Row row = makeRow(std::move(cells));
        const qint64 key = row.cells[std::size_t(idColumn_)].toLongLong();
        fresh[key].push_back(std::move(row));
    }
    std::vector<Row> kept;
    kept.reserve(rows_.size() + rows.size());
    for (Row& row : rows_) {
        const qint64 key = row.cells[std::size_t(idColumn_)].toLongLong();
        if (!changed.count(key)) {
            kept.push_back(std::move(row));
            continue;
        }
        // All new rows of the entry go where its first old row stood. Erasing them from `fresh`
        // makes its further old rows simply drop out.
        if (auto it = fresh.find(key); it != fresh.end() && sort_.empty()) {
            for (Row& r : it->second)
                kept.push_back(std::move(r));
            fresh.erase(it);
        }
    }
    rows_ = std::move(kept);
    // Left over are entries new to an unsorted list or, under a sort, all changed ones, each
    // inserted at its place. An id without new rows is skipped and so has left the list.
    for (qint64 key : ids) {
        auto it = fresh.find(key);
        if (it == fresh.end())
            continue;
        for (Row& r : it->second) {
            if (sort_.empty()) {
                rows_.push_back(std::move(r));
            } else {
                auto at = std::upper_bound(rows_.begin(), rows_.end(), r, [this](const Row& a, const Row& b) { return less(a, b); });
                rows_.insert(at, std::move(r));
            }
        }
        fresh.erase(it);
    }
    reindex();
}

void ResultSet::setSort(const std::vector<SortKey>& keys) {
    std::vector<std::pair<int, bool>> sort;
    // Keys naming no column are dropped before the comparison, so they cause no new sort.
    for (const SortKey& k : keys)
        if (const int c = column(k.column); c >= 0)
            sort.emplace_back(c, k.descending);
    if (sort == sort_)
        return;
    sort_ = std::move(sort);
    // The rows are taken apart to bare cells because their collation keys belong to the former
    // sort; setRows() makes new ones.
    std::vector<std::vector<QVariant>> cells;
    cells.reserve(rows_.size());
    for (Row& r : rows_)
        cells.push_back(std::move(r.cells));
    setRows(std::move(cells));
}

// Keeps the current row order, so two lists compare equal only when sorted alike. A row reads like
// "3|Abc|.T.".
QStringList ResultSet::canonicalRows() const {
    QStringList out;
    for (const Row& r : rows_) {
        QStringList cells;
        for (std::size_t c = 0; c < r.cells.size(); ++c)
            cells << canonicalText(r.cells[c], kinds_[c]);
        out << cells.join(u'|');
    }
    return out;
}

}  // namespace mivo::navigator::lists
