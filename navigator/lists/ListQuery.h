#pragma once

#include "platform/db/ConnectionInfo.h"
#include "platform/db/TableMeta.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace mivo::navigator::lists {

// A piece of program SQL with '?' placeholders and the values bound to them, in order.
struct Sql {
    QString text;
    QVariantList params;
};

// How a result column's values are typed, whatever the engine returned.
enum class ColumnKind { Text, Number, Integer, Logical, Date, DateTime };
ColumnKind kindOf(const db::FieldMeta& field);

struct QueryColumn {
    QString name;  // alias as the grid knows it
    Sql expr;
    ColumnKind kind = ColumnKind::Text;
};

struct QueryJoin {
    bool inner = false;
    QString table;
    QString alias;
    Sql on;
};

// One list query, typed: columns, joins, parenthesised predicates joined by AND, common table
// expressions for the prepared lookups, order. Rendered per engine; every value is bound and
// every identifier comes from the schema registry (an unknown table or field throws ListError).
// Deleted rows of the listed table and of every joined table stay hidden, except in the
// recycle-bin view, which lists the deleted rows of the listed table only.
class ListQuery {
public:
    // The listed table is its own alias.
    ListQuery(db::Engine engine, const QString& table, const QString& idField);

    db::Engine engine() const { return engine_; }
    const QString& table() const { return table_; }
    const QString& idField() const { return idField_; }
    const db::TableMeta& tableMeta() const { return *meta_; }

    // `"alias"."field"` of the listed table or a join's alias; throws ListError when unknown.
    QString ref(const QString& alias, const QString& field) const;
    QString idRef() const { return ref(table_, idField_); }
    const db::FieldMeta& fieldOf(const QString& alias, const QString& field) const;
    bool hasAlias(const QString& alias) const;
    // The table behind an alias (the listed table for its own name); empty when unknown.
    QString tableOf(const QString& alias) const;

    // The schema tables of the query by alias, the listed table first.
    std::vector<std::pair<QString, const db::TableMeta*>> schemaTables() const;

    // A join of a schema table (alias defaults to the table); `on` is program SQL.
    void join(bool inner, const QString& table, const QString& alias, Sql on);
    // A join of a prepared lookup that `with()` defined; its columns are not checked.
    void joinLookup(bool inner, const QString& name, Sql on);
    void with(const QString& name, Sql body);

    // A field as a column, named by `name` or the field's own name.
    void field(const QString& alias, const QString& fieldName, const QString& name = {});
    void column(const QString& name, Sql expr, ColumnKind kind);
    void clearColumns() { columns_.clear(); }
    // Every live field of the listed table (the default of a table without a case).
    void allFields();
    const std::vector<QueryColumn>& columns() const { return columns_; }
    bool hasColumn(const QString& name) const;

    // One more predicate; rendered in parentheses, joined by AND. `perEntry`, when given, is the
    // same condition in the form that suits reading a few entries by id.
    void where(Sql predicate, Sql perEntry = {});
    // The folder filter: a predicate like where()'s which a set of filings can drive. On
    // PostgreSQL the full query starts from `ids` (column `akt_nzuord`, each entry once) joined
    // to `entryRef` and tests only `rest` of the predicate; so the planner can read a small
    // folder's entries first instead of joining every entry before the filter. SQLite and the
    // re-read of a few entries test the predicate as where() does.
    void whereFiled(const QString& entryRef, Sql predicate, Sql perEntry, Sql ids, Sql rest);
    const std::vector<Sql>& predicates() const { return predicates_; }
    void setOrder(QStringList sqlTerms) { order_ = std::move(sqlTerms); }
    // A second part appended with UNION ALL: a whole SELECT giving the result columns in order
    // (auswahl, interne_lnummer, the columns, interne_id). Rows standing for no entry of the
    // listed table carry negative ids; the part is left out of the re-read by id and of the
    // recycle-bin view.
    void unionAll(Sql select) { union_ = std::move(select); }

    // Recycle-bin view: deleted rows only, with `gelöscht_von` and `gelöscht_am`.
    void setDeletedView(bool on) { deletedView_ = on; }
    bool deletedView() const { return deletedView_; }
    // A query over a database view: no id column.
    void setNoId(bool on) { noId_ = on; }
    bool hasId() const { return !noId_; }

    // SQL helpers per engine.
    QString boolLiteral(bool value) const;
    Sql isTrue(const QString& ref) const;    // a logical field is true
    Sql isFalse(const QString& ref) const;
    QString notEmptyText(const QString& ref) const;  // a text field is not empty
    QString firstLine(const QString& ref) const;     // the first line of a memo
    QString emptyDateLiteral() const { return QStringLiteral("'0001-01-01'"); }

    // Result columns in order: auswahl, interne_lnummer, the columns, the bin columns, interne_id.
    QStringList resultNames() const;
    std::vector<ColumnKind> resultKinds() const;
    int idColumn() const;  // position of interne_id, -1 without

    // The full query; with `ids` only the rows of those entries.
    Sql render(const std::vector<qint64>* ids = nullptr) const;

private:
    struct Alias {
        QString name;
        QString table;  // empty for a lookup
        const db::TableMeta* meta = nullptr;
    };
    const Alias* alias(const QString& name) const;
    QString liveCondition(const QString& alias) const;

    db::Engine engine_;
    QString table_;
    QString idField_;
    const db::TableMeta* meta_ = nullptr;
    std::vector<Alias> aliases_;
    std::vector<std::pair<QString, Sql>> ctes_;
    std::vector<QueryJoin> joins_;
    std::vector<QueryColumn> columns_;
    std::vector<Sql> predicates_;
    std::vector<Sql> perEntry_;  // per predicate; empty text = the predicate itself
    struct Filed {
        QString entryRef;
        Sql ids;
        std::size_t predicate = 0;  // the predicate the filings replace
        Sql rest;
    };
    std::optional<Filed> filed_;
    QStringList order_;
    Sql union_;
    bool deletedView_ = false;
    bool noId_ = false;
};

// Appends `part` to `out` (text and values).
void append(Sql& out, const Sql& part);
Sql sql(const QString& text, QVariantList params = {});

}  // namespace mivo::navigator::lists
