#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <unordered_set>
#include <vector>

class QSqlQuery;

namespace mivo::db {

class Cursor;
class DataSession;
class ResultRows;
class Database;

struct ListSortKey {
    QString field;
    bool descending = false;
};

// What a list shows: the live rows of one table matching `where` (program SQL with '?'
// placeholders bound from `params`, never text from outside), the shown columns only, in
// `order` with the key as the last tie-break (empty order = key order).
struct ListSpec {
    QString table;
    QStringList columns;
    QString where;
    QVariantList params;
    std::vector<ListSortKey> order;
    int pageSize = 200;
};

// A read-only list over a table that fetches pages of the shown columns, sorted on the server
// (texts in the German collation, the same on both engines). In key order every page is a
// keyset query after the last key; in any other order the first page is a LIMIT query and the
// keys of the remaining rows are read once, in order, after it, then their rows by key page
// by page. Cells are held as UTF-8 text, so a fetched row costs little more than its text.
// The current row and the ticked rows are kept by key across refresh(); editing goes through
// a buffered table cursor on the one row (openRow()).
class ListCursor {
public:
    // Fetches the first page. Throws DbError for an unknown table or field.
    ListCursor(Database& db, ListSpec spec);
    ~ListCursor();
    ListCursor(const ListCursor&) = delete;
    ListCursor& operator=(const ListCursor&) = delete;

    Database& database() const { return *db_; }
    const TableMeta& table() const { return *table_; }
    const ListSpec& spec() const { return spec_; }
    int columnCount() const { return int(columns_.size()); }
    const FieldMeta& column(int c) const { return columns_[std::size_t(c)]; }
    int columnIndex(const QString& field) const;  // -1 when not shown

    // Rows fetched so far, in list order.
    int rowCount() const { return int(keys_.size()); }
    bool atEnd() const { return atEnd_; }
    // Fetches up to `rows` more rows; returns how many were added. Without a count, each call
    // takes twice the rows of the one before, up to 16 pages, so that scrolling to the end of
    // a long list costs few queries.
    int fetchMore(int rows = 0);
    void fetchAll();

    qint64 key(int row) const { return keys_[std::size_t(row)]; }
    int rowOfKey(qint64 key) const;  // -1 when not fetched
    QString text(int row, int column) const;  // as the engine returned it
    Value value(int row, int column) const;

    int currentRow() const { return currentRow_; }  // -1 when none
    qint64 currentKey() const { return currentRow_ >= 0 ? keys_[std::size_t(currentRow_)] : 0; }
    bool setCurrentRow(int row);

    bool isTicked(int row) const { return ticks_.count(key(row)) > 0; }
    void setTicked(int row, bool ticked);
    std::vector<qint64> tickedKeys() const;  // ascending
    void clearTicks() { ticks_.clear(); }

    const std::vector<ListSortKey>& order() const { return spec_.order; }
    // Sorts anew: the first page in the new order; the current row stays when it is on it,
    // else the first row becomes current. Ticks stay.
    void setOrder(std::vector<ListSortKey> order);
    // Reads the list again with as many rows as were fetched: rows changed, added or deleted
    // meanwhile show as they are now. The current row stays by key (fetching on to it when it
    // moved); when it is gone, the row now at its place becomes current. Ticks of rows that
    // are gone are dropped.
    void refresh();
    // Reads one fetched row again in place (after it was saved). False when it no longer
    // belongs to the list (or is not fetched); then removeRow() takes it out.
    bool rereadRow(qint64 key);
    void removeRow(int row);

    // A buffered table cursor on the current row, for editing and the normal save; an alias
    // already open is moved to that row unless it holds unsaved changes of another row.
    // Throws DbError without a current row, when the row is gone or the alias has pending
    // changes of another row.
    Cursor& openRow(DataSession& session, const QString& alias) const;

    // Bytes of memory the list holds for its rows, keys and ticks.
    std::size_t heldBytes() const;

private:
    struct Page {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    struct RowRef {
        quint32 page = 0;
        quint32 offset = 0;
    };

    bool keyOrder() const { return spec_.order.empty(); }
    QString columnExpression(const FieldMeta& f) const;
    QString sortExpression(const FieldMeta& f) const;
    QString selectList() const;
    QString liveCondition() const;
    QString orderBy() const;
    QString afterLastCondition(QVariantList& params) const;
    QString keyInList() const;  // "key in the list of the one parameter"
    QVariant keyListParam(const qint64* keys, std::size_t count) const;
    QSqlQuery& run(const QString& sql, const QVariantList& params) const;

    void clearRows();
    void readFirst(int limit);
    int readAfterLast(int limit);
    // Reads the page the query returns into the list; a short page marks the end. Returns its rows.
    int readPage(QSqlQuery& q, int limit);
    void loadPendingKeys();
    int readPendingKeys(int rows);
    // Encodes one row of the query into the buffer; returns its key.
    qint64 encodeRow(const ResultRows& r, std::string& buffer) const;
    void appendPage(std::string& buffer, const std::vector<std::pair<qint64, std::size_t>>& rows);
    void rememberLast(const ResultRows& r, qint64 key);
    void finishIfDone();
    const char* rowBytes(int row) const;
    void reload(int rows, bool followCurrent);
    void pruneTicks();

    Database* db_;
    const TableMeta* table_;
    ListSpec spec_;
    std::vector<FieldMeta> columns_;
    std::vector<FieldMeta> sortFields_;
    std::vector<Page> pages_;
    std::vector<qint64> keys_;
    std::vector<RowRef> refs_;
    // Order other than by key: the keys after the first page, read once; the next to fetch.
    std::vector<qint64> pending_;
    std::size_t pendingNext_ = 0;
    bool pendingLoaded_ = false;
    // The last row read in list order: where the next keyset query continues.
    QVariantList lastSort_;
    qint64 lastKey_ = 0;
    bool atEnd_ = false;
    int nextFetch_ = 0;  // rows of the next fetchMore() without a count
    int currentRow_ = -1;
    std::unordered_set<qint64> ticks_;
};

}  // namespace mivo::db
