#pragma once

#include "navigator/lists/ListQuery.h"

#include <QCollatorSortKey>
#include <QStringList>
#include <QVariant>
#include <unordered_map>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

struct SortKey {
    QString column;
    bool descending = false;
};

// A list's rows in memory with an index by entry id. Values are typed by the column kinds,
// whatever the engine returned (logicals as bool, dates as QDate with the empty date as a
// null QDate, texts right-trimmed), so both engines give the same rows. With a sort the rows
// stay in that order under the German collation (case-insensitive), ties by id.
class ResultSet {
public:
    ResultSet() = default;
    ResultSet(QStringList names, std::vector<ColumnKind> kinds, int idColumn);

    // Reads the rows of a query.
    static std::vector<std::vector<QVariant>> fetch(db::Database& db, const Sql& query, const std::vector<ColumnKind>& kinds);

    const QStringList& names() const { return names_; }
    const std::vector<ColumnKind>& kinds() const { return kinds_; }
    int column(const QString& name) const;  // -1 when absent
    int idColumn() const { return idColumn_; }
    int rowCount() const { return int(rows_.size()); }
    const std::vector<QVariant>& row(int r) const { return rows_[std::size_t(r)].cells; }
    const QVariant& value(int r, int c) const { return rows_[std::size_t(r)].cells[std::size_t(c)]; }
    qint64 id(int r) const;
    int rowOf(qint64 id) const;  // the first row of the entry, -1 when absent

    void setRows(std::vector<std::vector<QVariant>> rows);
    // Every row of the entries `ids` replaced by `rows` (which hold rows of those ids only);
    // an entry without new rows leaves the list.
    void replaceEntries(const std::vector<qint64>& ids, std::vector<std::vector<QVariant>> rows);
    // Sorts by the keys that name a column; an empty list keeps the query's order.
    void setSort(const std::vector<SortKey>& keys);

    // A canonical text of every row, for comparing results.
    QStringList canonicalRows() const;

private:
    struct Row {
        std::vector<QVariant> cells;
        std::vector<QCollatorSortKey> keys;
    };
    Row makeRow(std::vector<QVariant> cells) const;
    // replaceEntries() where every entry has one row before and after (distinct `ids`): each
    // row replaced in place and, under a sort, moved to its new place, so that a refresh costs
    // what its few rows cost, not the length of the list. False, changing nothing, otherwise.
    bool replaceSingleRows(const std::vector<qint64>& ids, std::vector<std::vector<QVariant>>& rows);
    // The row at `at` moved to its place in the sort, the others being in order.
    void moveIntoPlace(int at);
    bool less(const Row& a, const Row& b) const;
    void reindex();

    QStringList names_;
    std::vector<ColumnKind> kinds_;
    int idColumn_ = -1;
    std::vector<Row> rows_;
    std::vector<std::pair<int, bool>> sort_;  // column, descending
    std::unordered_map<qint64, int> firstRow_;
};

QVariant typedValue(const QVariant& raw, ColumnKind kind);
// The same for a value known not to be empty (the caller has tested it).
QVariant typedPresent(const QVariant& raw, ColumnKind kind);
QString canonicalText(const QVariant& value, ColumnKind kind);

}  // namespace mivo::navigator::lists
