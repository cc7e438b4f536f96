/*
 * Runs a list over one table: it builds the SELECT texts, fetches rows in portions and packs the
 * shown cells into byte pages found by row number. The constructor and refresh() end in reload(),
 * which clears the rows, reads the first portion and finds the current row again by key;
 * fetchMore() then goes on from the last row read until atEnd_ is set. In key order it continues
 * with a condition on the last key, otherwise through a key list read once. keys_ and refs_ run in
 * parallel, one entry per row, and must change together. Ticks are held as keys, apart from the
 * rows.
 */
#include "platform/db/ListCursor.h"

#include "platform/db/ColumnReader.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqliteCollation.h"

#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <limits>

namespace mivo::db {

namespace {

bool isText(FieldType t) { return t == FieldType::Character || t == FieldType::Memo; }

// Cells are stored one after the other, each as its UTF-8 length (7 bits a byte) and bytes.
void putLength(std::string& out, std::size_t n) {
    // The low seven bits go first, and the high bit says that another byte follows: 300 becomes
    // 0xAC (44 with the high bit) and 0x02. Lengths under 128, zero among them, take one byte.
    while (n >= 0x80) {
        out.push_back(char((n & 0x7f) | 0x80));
        n >>= 7;
    }
    out.push_back(char(n));
}

// Undoes putLength(): 0xAC 0x02 gives 44 + (2 << 7) = 300. It moves p past the length to the first
// byte of the text. Nothing marks the end of a page, so p must stand exactly at the start of a
// cell.
std::size_t takeLength(const char*& p) {
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*p++);
        n |= std::size_t(b & 0x7f) << shift;
        if ((b & 0x80) == 0)
            return n;
    }
}

// The length written counts UTF-8 bytes, not characters, because text() steps over cells by it:
// "Müller" has 6 characters but is stored as length 7. A null string becomes a cell of length 0.
void putText(std::string& out, const QString& s) {
    const QChar* u = s.constData();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && u[i].unicode() < 0x80)
        ++i;
    if (i == n) {  // plain ASCII, the usual list cell: no conversion needed
        putLength(out, std::size_t(n));
        const std::size_t at = out.size();
        out.resize(at + std::size_t(n));
        for (qsizetype k = 0; k < n; ++k)
            out[at + std::size_t(k)] = char(u[k].unicode());
        return;
    }
    const QByteArray b = s.toUtf8();
    putLength(out, std::size_t(b.size()));
    out.append(b.constData(), std::size_t(b.size()));
}

// The rows of a list are read by column, not as field values.
const std::vector<FieldMeta>& noFields() {
    static const std::vector<FieldMeta> none;
    return none;
}

// The reference points into the table's metadata. An unknown name throws here, so a wrong column
// or sort field is reported before a query is sent.
const FieldMeta& fieldOf(const TableMeta& table, const QString& name) {
    const FieldMeta* f = table.field(name);
    if (!f)
        throw DbError(DbErrorKind::Other, QStringLiteral("Das Feld %1 gibt es in %2 nicht.").arg(name, table.name));
    return *f;
}

}  // namespace

ListCursor::ListCursor(Database& db, ListSpec spec) : db_(&db), table_(nullptr), spec_(std::move(spec)) {
    // Only the pointer is kept, so the catalog's table must outlive the list.
    table_ = db.catalog() ? db.catalog()->table(spec_.table) : nullptr;
    if (!table_)
        throw DbError(DbErrorKind::Other, QStringLiteral("Die Tabelle %1 ist nicht bekannt.").arg(spec_.table));
    if (table_->keyField.isEmpty())
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Die Tabelle %1 hat keinen Schlüssel für eine Liste.").arg(table_->name));
    // A page needs at least one row: with a limit of 0 a read returns 0 rows, which is not fewer
    // than the limit, so atEnd_ would never be set and fetchAll() would not end.
    if (spec_.pageSize < 1)
        spec_.pageSize = 200;
    for (const QString& name : spec_.columns) {
        const FieldMeta& f = fieldOf(*table_, name);
        if (f.type == FieldType::General)
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("Das Feld %1 kann in einer Liste nicht gezeigt werden.").arg(f.name));
        columns_.push_back(f);
    }
    // The order is taken out of spec_ and handed to setOrder(), which checks its fields, stores it
    // again with the matching sortFields_ and reads the first page. columns_ must be complete by
    // then, since the query names them.
    std::vector<ListSortKey> order = std::move(spec_.order);
    setOrder(std::move(order));
}

ListCursor::~ListCursor() = default;

// Compares without regard to case; a field shown twice gives its first place.
int ListCursor::columnIndex(const QString& field) const {
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_[std::size_t(i)].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---- SQL

QString ListCursor::columnExpression(const FieldMeta& f) const { return readColumn(db_->engine(), f); }

QString ListCursor::sortExpression(const FieldMeta& f) const {
    // The ORDER BY and the conditions for continuing after a row both take their expression from
    // here. If they differed in collation, the continuation would skip or repeat rows.
    const QString q = Database::quote(f.name);
    return isText(f.type) ? QStringLiteral("%1 COLLATE %2").arg(q, Database::quote(QString::fromLatin1(kGermanCollation)))
                          : q;
}

// The layout the readers count on: the key at 0, the shown columns from 1, then the sort fields.
// With 3 columns and 2 sort fields these are 0, 1 to 3, and 4 to 5. A field both shown and sorted
// by is selected twice.
QString ListCursor::selectList() const {
    QStringList cols{Database::quote(table_->keyField)};
    for (const FieldMeta& f : columns_)
        cols << columnExpression(f);
    for (const FieldMeta& f : sortFields_)
        cols << columnExpression(f);
    return cols.join(QStringLiteral(", "));
}

// The parentheses keep an OR inside the caller's condition from reaching past the deletion mark.
// That condition stands first in each WHERE, so its parameters are bound before the others.
QString ListCursor::liveCondition() const {
    const QString live = QStringLiteral("\"row_deleted\" = %1").arg(db_->falseLiteral());
    if (spec_.where.trimmed().isEmpty())
        return live;
    return QStringLiteral("(%1) AND %2").arg(spec_.where, live);
}

QString ListCursor::orderBy() const {
    QStringList keys;
    for (std::size_t i = 0; i < sortFields_.size(); ++i)
        keys << sortExpression(sortFields_[i]) + (spec_.order[i].descending ? QStringLiteral(" DESC") : QString());
    // The key makes the order total: rows with equal sort values still have one fixed sequence,
    // which afterLastCondition() needs to continue between two of them. It is ascending even when
    // the sort fields are descending.
    keys << Database::quote(table_->keyField);
    return keys.join(QStringLiteral(", "));
}

QString ListCursor::afterLastCondition(QVariantList& params) const {
    // (s1 > a) OR (s1 = a AND s2 > b) OR ... OR (s1 = a AND ... AND key > k), with < for a
    // descending key: each direction on its own, which a row comparison cannot express.
    QStringList alternatives;
    // The last turn, with i equal to the number of sort fields, is the tie-break by key; without
    // sort fields it is the only one and leaves "key > ?". Values are bound in the order of their
    // marks, so two sort fields give a; a, b; a, b, key: six in all.
    for (std::size_t i = 0; i <= sortFields_.size(); ++i) {
        QStringList parts;
        for (std::size_t j = 0; j < i; ++j) {
            parts << sortExpression(sortFields_[j]) + QStringLiteral(" = ?");
            params << lastSort_[qsizetype(j)];
        }
        if (i < sortFields_.size()) {
            parts << sortExpression(sortFields_[i]) + (spec_.order[i].descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
            params << lastSort_[qsizetype(i)];
        } else {
            parts << Database::quote(table_->keyField) + QStringLiteral(" > ?");
            params << lastKey_;
        }
        alternatives << QStringLiteral("(%1)").arg(parts.join(QStringLiteral(" AND ")));
    }
    return QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(" OR ")));
}

QString ListCursor::keyInList() const {
    // One parameter for any number of keys, so that one prepared statement serves every batch
    // (a long list of placeholders also costs SQLite much to prepare).
    const QString key = Database::quote(table_->keyField);
    if (db_->engine() == Engine::PostgreSQL)
        return key + QStringLiteral(" = ANY(?::bigint[])");
    return key + QStringLiteral(" IN (SELECT \"value\" FROM json_each(?))");
}

// Builds the one parameter that keyInList() expects: keys 3 and 7 become {3,7} as a PostgreSQL
// array and [3,7] as JSON for SQLite. No keys give an empty list, which matches nothing.
QVariant ListCursor::keyListParam(const qint64* keys, std::size_t count) const {
    const bool pg = db_->engine() == Engine::PostgreSQL;
    QString text;
    text.reserve(qsizetype(count) * 8 + 2);
    text += pg ? QLatin1Char('{') : QLatin1Char('[');
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            text += QLatin1Char(',');
        text += QString::number(keys[i]);
    }
    text += pg ? QLatin1Char('}') : QLatin1Char(']');
    return text;
}

// Errors pass through unchanged but for the missing collation. Code 42704 covers other kinds of
// missing objects too, hence the look at the message as well. Callers end their reading of the
// returned query with finish().
QSqlQuery& ListCursor::run(const QString& sql, const QVariantList& params) const {
    try {
        return db_->execCached(sql, params);
    } catch (const DbError& e) {
        // undefined_object: the server was built without ICU or lacks the German collation
        if (db_->engine() == Engine::PostgreSQL && e.nativeCode() == QLatin1String("42704") &&
            e.message().contains(QLatin1String("collation"), Qt::CaseInsensitive))
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("Der Datenbankserver bietet die deutsche Sortierung \"%1\" nicht an "
                                         "(PostgreSQL mit ICU wird benötigt).")
                              .arg(QString::fromLatin1(kGermanCollation)),
                          e.nativeCode(), e.statement());
        throw;
    }
}

// ---- rows

qint64 ListCursor::encodeRow(const ResultRows& r, std::string& buffer) const {
    // Cells are appended behind what the buffer already holds, so the caller notes buffer.size()
    // beforehand as the row's offset. The cells carry no column numbers: their sequence must stay
    // that of columns_.
    const int n = int(columns_.size());
    for (int c = 0; c < n; ++c) {
        // A stored text goes in as its bytes: the cells are UTF-8 already.
        const char* text = nullptr;
        int bytes = 0;
        if (r.utf8Text(1 + c, text, bytes)) {
            putLength(buffer, std::size_t(bytes));
            buffer.append(text, std::size_t(bytes));
        } else {
            // What is not available as stored UTF-8 is kept in the text form QVariant gives it.
            putText(buffer, r.value(1 + c).toString());
        }
    }
    return r.value(0).toLongLong();
}

void ListCursor::rememberLast(const ResultRows& r, qint64 key) {
    // Key and sort values must come from the same row, as together they mark the place where the
    // next query continues. The sort values stand behind the key and the shown columns.
    lastKey_ = key;
    lastSort_.clear();
    const int first = 1 + int(columns_.size());
    for (int i = 0; i < int(sortFields_.size()); ++i)
        lastSort_ << r.value(first + i);
}

void ListCursor::appendPage(std::string& buffer, const std::vector<std::pair<qint64, std::size_t>>& rows) {
    if (rows.empty())
        return;
    // Offsets are kept in 32 bits. The check comes before anything is changed, so a throw leaves
    // pages and rows as they were.
    if (buffer.size() > std::numeric_limits<quint32>::max())
        throw DbError(DbErrorKind::Other, QStringLiteral("Die Seite der Liste ist zu groß."));
    Page page;
    page.size = buffer.size();
    // The block is cut to the exact size, so the spare capacity of the growing buffer is not held.
    // A list without shown columns has rows but no bytes and still gets a block.
    page.bytes = std::make_unique<char[]>(page.size ? page.size : 1);
    std::memcpy(page.bytes.get(), buffer.data(), page.size);
    pages_.push_back(std::move(page));
    const auto index = quint32(pages_.size() - 1);
    for (const auto& [key, offset] : rows) {
        keys_.push_back(key);
        refs_.push_back({index, quint32(offset)});
    }
}

int ListCursor::readPage(QSqlQuery& q, int limit) {
    std::string buffer;
    std::vector<std::pair<qint64, std::size_t>> rows;
    ResultRows reader(q, noFields());
    while (reader.next()) {
        const std::size_t at = buffer.size();
        const qint64 key = encodeRow(reader, buffer);
        rows.emplace_back(key, at);
        // Overwritten at each row, so that after the loop it holds the last one. An empty page
        // leaves the earlier position in place.
        rememberLast(reader, key);
    }
    reader.finish();
    appendPage(buffer, rows);
    // Only a short page proves the end. With exactly 200 matching rows and a limit of 200 the end
    // is still open, and the next fetch finds it by reading nothing.
    atEnd_ = int(rows.size()) < limit;
    return int(rows.size());
}

void ListCursor::readFirst(int limit) {
    QVariantList params = spec_.params;
    params << limit;
    QSqlQuery& q = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT ?")
                           .arg(selectList(), Database::quote(table_->name), liveCondition(), orderBy()),
                       params);
    keys_.reserve(std::size_t(limit));
    refs_.reserve(std::size_t(limit));
    readPage(q, limit);
}

int ListCursor::readAfterLast(int limit) {
    // Parameters follow the marks in the text: the list's own condition, then the position after
    // the last row, then the limit.
    QVariantList params = spec_.params;
    const QString after = afterLastCondition(params);
    params << limit;
    QSqlQuery& q = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 ORDER BY %5 LIMIT ?")
                           .arg(selectList(), Database::quote(table_->name), liveCondition(), after, orderBy()),
                       params);
    return readPage(q, limit);
}

// Reads just the keys of everything behind the last row read, in list order. It relies on
// lastSort_ and lastKey_ from the first page, so readFirst() must have run.
void ListCursor::loadPendingKeys() {
    QVariantList params = spec_.params;
    const QString after = afterLastCondition(params);
    QSqlQuery& q = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 ORDER BY %5")
                           .arg(Database::quote(table_->keyField), Database::quote(table_->name), liveCondition(),
                                after, orderBy()),
                       params);
    pending_.clear();
    while (q.next())
        pending_.push_back(q.value(0).toLongLong());
    q.finish();
    pending_.shrink_to_fit();
    pendingNext_ = 0;
    pendingLoaded_ = true;
    keys_.reserve(keys_.size() + pending_.size());
    refs_.reserve(refs_.size() + pending_.size());
    // The first page was full but also the last.
    if (pending_.empty())
        atEnd_ = true;
}

int ListCursor::readPendingKeys(int rows) {
    // Limits how many keys go into one query: with a page size of 200, a request for 5000 rows
    // runs as 3200 and then 1800. The text is the same for each batch.
    const int batch = std::min(rows, spec_.pageSize * 16);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4")
                            .arg(selectList(), Database::quote(table_->name), liveCondition(), keyInList());
    int added = 0;
    while (rows > 0 && pendingNext_ < pending_.size()) {
        const std::size_t count = std::min({std::size_t(batch), std::size_t(rows), pending_.size() - pendingNext_});
        QVariantList params = spec_.params;
        params << keyListParam(pending_.data() + pendingNext_, count);
        // The rows come in any order: each is put in its place of the key list.
        std::string found;
        // Per row found: its key and where its bytes begin and end in `found`. Sorted by key, it
        // can be searched for each pending key. If the list wants 9, 4, 7 and the rows come as 4,
        // 7, 9, the buffer is put together as 9, 4, 7.
        std::vector<std::pair<qint64, std::pair<std::size_t, std::size_t>>> spans;
        ResultRows reader(run(sql, params), noFields());
        while (reader.next()) {
            const std::size_t at = found.size();
            const qint64 key = encodeRow(reader, found);
            spans.push_back({key, {at, found.size()}});
        }
        reader.finish();
        std::sort(spans.begin(), spans.end());
        std::string buffer;
        buffer.reserve(found.size());
        std::vector<std::pair<qint64, std::size_t>> placed;
        for (std::size_t i = 0; i < count; ++i) {
            const qint64 key = pending_[pendingNext_ + i];
            const auto it = std::lower_bound(spans.begin(), spans.end(), key,
                                             [](const auto& s, qint64 k) { return s.first < k; });
            if (it == spans.end() || it->first != key)
                continue;  // gone since the keys were read
            placed.emplace_back(key, buffer.size());
            buffer.append(found, it->second.first, it->second.second - it->second.first);
        }
        appendPage(buffer, placed);
        // Counts the keys asked for, not the rows found, so keys whose rows are gone are not asked
        // for again. The result can therefore be smaller than `rows` before the end is reached.
        pendingNext_ += count;
        rows -= int(count);
        added += int(placed.size());
    }
    if (pendingNext_ >= pending_.size())
        atEnd_ = true;
    return added;
}

// At the end the pending keys are of no more use and no rows are to be appended, so spare memory
// is given back.
void ListCursor::finishIfDone() {
    if (!atEnd_)
        return;
    pending_.clear();
    pending_.shrink_to_fit();
    pendingNext_ = 0;
    keys_.shrink_to_fit();
    refs_.shrink_to_fit();
}

int ListCursor::fetchMore(int rows) {
    if (atEnd_)
        return 0;
    int want = rows;
    if (want <= 0) {
        // With a page size of 200 the calls take 400, 800, 1600 and then 3200 rows each. A call
        // with its own count leaves this progression alone.
        nextFetch_ = std::min(std::max(nextFetch_, spec_.pageSize) * 2, spec_.pageSize * 16);
        want = nextFetch_;
    }
    int added = 0;
    if (keyOrder()) {
        added = readAfterLast(want);
    } else {
        if (!pendingLoaded_)
            loadPendingKeys();
        added = readPendingKeys(want);
    }
    finishIfDone();
    return added;
}

void ListCursor::fetchAll() {
    while (!atEnd_)
        fetchMore();
}

// Searches all fetched keys one by one, since they are sorted only when the list is in key order.
int ListCursor::rowOfKey(qint64 key) const {
    const auto it = std::find(keys_.begin(), keys_.end(), key);
    return it == keys_.end() ? -1 : int(it - keys_.begin());
}

const char* ListCursor::rowBytes(int row) const {
    const RowRef& r = refs_[std::size_t(row)];
    return pages_[r.page].bytes.get() + r.offset;
}

QString ListCursor::text(int row, int column) const {
    // Cells have no index of their own: to reach column 3, the lengths of columns 0 to 2 are read
    // and their texts skipped. Row and column must be in range; they are not checked here.
    const char* p = rowBytes(row);
    for (int c = 0; c < column; ++c)
        p += takeLength(p);
    const std::size_t n = takeLength(p);
    return QString::fromUtf8(p, qsizetype(n));
}

Value ListCursor::value(int row, int column) const {
    return fromStorage(columns_[std::size_t(column)], QVariant(text(row, column)));
}

bool ListCursor::setCurrentRow(int row) {
    // A negative row clears the selection and succeeds; a row not fetched yet is refused and the
    // current one stays.
    if (row >= rowCount())
        return false;
    currentRow_ = row < 0 ? -1 : row;
    return true;
}

void ListCursor::setTicked(int row, bool ticked) {
    if (ticked)
        ticks_.insert(key(row));
    else
        ticks_.erase(key(row));
}

std::vector<qint64> ListCursor::tickedKeys() const {
    std::vector<qint64> out(ticks_.begin(), ticks_.end());
    std::sort(out.begin(), out.end());
    return out;
}

// ---- order and refresh

void ListCursor::setOrder(std::vector<ListSortKey> order) {
    // The fields are collected apart first, so an unknown or unsortable field throws while the old
    // order and rows still stand. spec_.order and sortFields_ are then replaced together, because
    // they are read by the same index.
    std::vector<FieldMeta> fields;
    for (const ListSortKey& k : order) {
        const FieldMeta& f = fieldOf(*table_, k.field);
        if (f.type == FieldType::General)
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("Nach dem Feld %1 kann nicht sortiert werden.").arg(f.name));
        fields.push_back(f);
    }
    spec_.order = std::move(order);
    sortFields_ = std::move(fields);
    reload(spec_.pageSize, false);
}

void ListCursor::refresh() { reload(std::max(rowCount(), spec_.pageSize), true); }

// Ticks are left alone, as they are keys and not row numbers. The current row is lost here, so
// reload() notes it beforehand.
void ListCursor::clearRows() {
    pages_.clear();
    keys_.clear();
    refs_.clear();
    pending_.clear();
    pendingNext_ = 0;
    pendingLoaded_ = false;
    lastSort_.clear();
    lastKey_ = 0;
    atEnd_ = false;
    nextFetch_ = spec_.pageSize;
    currentRow_ = -1;
}

void ListCursor::reload(int rows, bool followCurrent) {
    // A key of 0 stands for no current row.
    const qint64 current = currentKey();
    const int at = currentRow_;
    clearRows();
    readFirst(rows);
    finishIfDone();
    int found = current ? rowOfKey(current) : -1;
    if (found < 0 && current && followCurrent && !atEnd_) {
        // Its sort values changed meanwhile: it now stands further down the list.
        if (keyOrder()) {
            // Keys rise in this order, so once lastKey_ has reached or passed the key sought, it
            // cannot come any more. Each turn searches only the rows it has added.
            while (found < 0 && !atEnd_ && lastKey_ < current) {
                const int before = rowCount();
                fetchMore();
                const auto it = std::find(keys_.begin() + before, keys_.end(), current);
                found = it == keys_.end() ? -1 : int(it - keys_.begin());
            }
        } else {
            loadPendingKeys();
            const auto it = std::find(pending_.begin(), pending_.end(), current);
            if (it != pending_.end()) {
                // Fetches up to and including the row sought: a key at place 499 of the pending
                // ones takes 500 keys. When the key is not among them, the loaded list stays for
                // the next fetchMore().
                readPendingKeys(int(it - pending_.begin()) + 1);
                finishIfDone();
                found = rowOfKey(current);
            }
        }
    }
    // When the current row is gone, refresh() keeps its place: with place 7 and only 5 rows left,
    // row 4 becomes current. A new order starts at row 0 instead.
    if (found >= 0)
        currentRow_ = found;
    else if (rowCount() == 0)
        currentRow_ = -1;
    else
        currentRow_ = followCurrent && at >= 0 ? std::min(at, rowCount() - 1) : 0;
    pruneTicks();
}

// A tick stays only while its row still meets the list's condition and is not marked deleted. Rows
// not fetched yet count too, since the database is asked and not keys_.
void ListCursor::pruneTicks() {
    if (ticks_.empty())
        return;
    const std::vector<qint64> ticked = tickedKeys();
    QVariantList params = spec_.params;
    params << keyListParam(ticked.data(), ticked.size());
    QSqlQuery& q = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4")
                           .arg(Database::quote(table_->keyField), Database::quote(table_->name), liveCondition(),
                                keyInList()),
                       params);
    std::unordered_set<qint64> alive;
    while (q.next())
        alive.insert(q.value(0).toLongLong());
    q.finish();
    ticks_ = std::move(alive);
}

// The list's condition is applied again, so a row that no longer meets it gives false. The row
// keeps its place even if its sort values have changed; only a reload sorts it anew.
bool ListCursor::rereadRow(qint64 key) {
    const int row = rowOfKey(key);
    if (row < 0)
        return false;
    QVariantList params = spec_.params;
    params << key;
    QSqlQuery& q = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 = ?")
                           .arg(selectList(), Database::quote(table_->name), liveCondition(),
                                Database::quote(table_->keyField)),
                       params);
    ResultRows reader(q, noFields());
    if (!reader.next()) {
        reader.finish();
        return false;
    }
    std::string buffer;
    encodeRow(reader, buffer);
    reader.finish();
    // The new text goes to a page of its own; the old one is given back at the next reload.
    appendPage(buffer, {{key, 0}});
    // appendPage() has added the row a second time at the end. Its new reference moves to the old
    // place and the extra entries go, so keys_ and refs_ stay in step.
    keys_.pop_back();
    refs_[std::size_t(row)] = refs_.back();
    refs_.pop_back();
    return true;
}

void ListCursor::removeRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    ticks_.erase(keys_[std::size_t(row)]);
    keys_.erase(keys_.begin() + row);
    refs_.erase(refs_.begin() + row);
    // A current row behind the removed one moves up with its record: 5 becomes 4 when row 3 goes.
    // If the current row itself goes, the next one takes its number; at the end of the list it
    // steps back, to -1 when no row is left.
    if (currentRow_ > row || currentRow_ >= rowCount())
        --currentRow_;
}

// ---- editing

Cursor& ListCursor::openRow(DataSession& session, const QString& alias) const {
    const qint64 key = currentKey();
    if (!key)
        throw DbError(DbErrorKind::Other, QStringLiteral("Es ist kein Datensatz ausgewählt."));
    const OpenSpec spec = OpenSpec::byKey(table_->keyField, key);
    // Must be asked before openTable(), after which the alias is open in either case.
    const bool wasOpen = session.isOpen(alias.isEmpty() ? table_->name : alias);
    Cursor& c = session.openTable(table_->name, alias, spec);
    if (!c.table() || c.table()->name.compare(table_->name, Qt::CaseInsensitive) != 0)
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("%1 ist schon für eine andere Tabelle geöffnet.").arg(c.alias()));
    // An alias already open may stand on another row and is moved by a new query. If it is on this
    // very row with unsaved changes, it is left as it is, so the edits stay.
    if (wasOpen && !(c.id() == key && c.hasPendingChanges()) && !c.requery(spec))
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("%1 hat noch nicht gespeicherte Änderungen.").arg(c.alias()));
    if (c.id() != key)
        throw DbError(DbErrorKind::Other, QStringLiteral("Der Datensatz ist nicht mehr vorhanden."));
    return c;
}

// An estimate: each tick is reckoned as its key and two pointers. Texts replaced by rereadRow()
// still count, as their pages are held until the next reload.
std::size_t ListCursor::heldBytes() const {
    std::size_t n = sizeof(*this);
    n += pages_.capacity() * sizeof(Page);
    for (const Page& p : pages_)
        n += p.size;
    n += keys_.capacity() * sizeof(qint64) + refs_.capacity() * sizeof(RowRef) + pending_.capacity() * sizeof(qint64);
    n += ticks_.bucket_count() * sizeof(void*) + ticks_.size() * (sizeof(qint64) + 2 * sizeof(void*));
    return n;
}

}  // namespace mivo::db
