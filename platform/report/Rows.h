#pragma once

#include "platform/expr/Scope.h"
#include "platform/expr/Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class ListCursor;
}

namespace mivo::report {

// The rows a report prints, read once before page 1: named columns and their values. As a
// scope it shows the current row's fields (by plain name or `alias.name`).
class Rows : public expr::Scope {
public:
    Rows() = default;
    Rows(QString alias, QStringList columns) : alias_(std::move(alias)), columns_(std::move(columns)) {}
    // A moved set of rows is a new scope (a fresh id), so that no expression keeps stale handles.
    Rows(Rows&& other) noexcept;
    Rows& operator=(Rows&& other) noexcept;

    const QString& alias() const { return alias_; }
    const QStringList& columns() const { return columns_; }
    int count() const { return int(rows_.size()); }
    void addRow(std::vector<expr::Value> values);
    const std::vector<expr::Value>& row(int r) const { return rows_[std::size_t(r)]; }

    int current() const { return current_; }
    void setCurrent(int row) const { current_ = row; }

    quint64 generation() const override { return generation_; }
    int resolve(const QString& qualifier, const QString& name, bool memvarOnly) const override;
    expr::Value value(int handle) const override;
    const expr::Value* peek(int handle) const override;

private:
    quint64 generation_ = 0;
    QString alias_;
    QStringList columns_;
    std::vector<std::vector<expr::Value>> rows_;
    mutable int current_ = 0;
};

// Every row of a list cursor (fetched to its end), under its table's name.
Rows rowsFromList(db::ListCursor& list);

// Rows of a fixture: {"rows": [{"name": value, ...}, ...]}; texts in the form "2024-05-01"
// stay texts unless the column's first value is given as {"date": "2024-05-01"}.
// Nullopt with a German message for a malformed fixture.
std::optional<Rows> rowsFromJson(const QJsonValue& rows, const QString& alias, QString& error);
// The values of a fixture's "variables" object.
bool variablesFromJson(const QJsonValue& object, expr::Variables& into, QString& error);
expr::Value valueFromJson(const QJsonValue& v);

// A data source a report may name instead of a caller's cursor: a table with the columns it
// offers and its order. Rows are read through the data engine; a record condition is turned
// into bound SQL (never text pasted into a statement).
struct RowSource {
    QString table;
    QStringList columns;
    QStringList order;  // fields, ascending
};

void registerRowSource(const QString& name, RowSource source);
void unregisterRowSource(const QString& name);
std::optional<RowSource> rowSource(const QString& name);

// Reads the rows of a registered source meeting `condition` (xBase, without "FOR"; empty or
// "0" = every row; other names are taken from `variables`). Nullopt with a German message when
// the source is unknown or the condition cannot be used.
std::optional<Rows> readRowSource(db::Database& db, const QString& name, const QString& condition,
                                  const expr::Scope* variables, QString& error);

// True when the condition text means "every record" (empty, blanks or the number 0).
bool meansAllRecords(const QString& condition);

}  // namespace mivo::report
