#pragma once

#include "navigator/lists/ListQuery.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

class ResultSet;

// The comparisons of the search dialog, in the order of its lists ("gleich" first; the blank
// entry adds no condition).
enum class Comparison { Equal = 1, Less, LessEqual, Greater, GreaterEqual, None };
const QStringList& comparisonEntries();

// A column the dialog offers: every list column but the logical ones and intern….
struct DialogField {
    QString name;
    QString caption;
    ColumnKind kind = ColumnKind::Text;
};
std::vector<DialogField> dialogFields(const ResultSet& rows);
// "Zeichen", "Zahl", "Logisch", "Datum", "Datum/Zeit".
QString typeWord(ColumnKind kind);

// One condition row of the dialog; `orBefore` is the connector above it ("ODER" instead of
// "UND"), which joins it to the rows before.
struct SearchRow {
    QString field;  // column name; empty = the row is not used
    Comparison op = Comparison::Equal;
    QString value;
    bool negate = false;  // "Nicht"
    bool orBefore = false;
};

// The condition of the rows over the list's columns, every value bound: a text row keeps the
// rows whose column begins with the value (case ignored), a number row reads 1.234,50 as
// 1234.50, a date row a German date, a date-time row a date with or without time, "Nicht"
// negates the comparison. Rows join in order, AND binding first, so UND then ODER reads
// (1 and 2) or 3. Nothing when no row adds a condition. A value unfit for its column, or a
// column the list does not have, gives the German message naming the row and no condition.
struct DialogCondition {
    std::optional<Sql> condition;
    QString error;
};
DialogCondition dialogCondition(const ListQuery& query, const std::vector<SearchRow>& rows);
// The same check without a query, on the columns the dialog offers.
QString checkRows(const std::vector<DialogField>& fields, const std::vector<SearchRow>& rows);

// Saved searches in `suchparameter`, per list key and user: one row per control, the field by
// its column name, the value as typed, the comparison and connector by position, "Nicht" as "1"
// or "0".
class SavedSearches {
public:
    static constexpr int kRows = 6;
    SavedSearches(db::Database& db, QString listKey, int userId);

    QStringList names() const;
    // Stores the rows under `name` (replacing a search of that name); false with `error` set
    // when there is no name or a value does not fit.
    bool save(const QString& name, const std::vector<SearchRow>& rows, QString* error);
    // The rows stored under `name`; empty rows where nothing was stored.
    std::vector<SearchRow> load(const QString& name) const;

private:
    db::Database& db_;
    QString key_;
    int user_ = 0;
};

}  // namespace mivo::navigator::lists
