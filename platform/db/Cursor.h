#pragma once

#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace mivo::db {

class DataSession;
class ResultRows;

// Per-field (and per-deletion-mark) state of a buffered row.
enum class FieldState : quint8 { Unchanged = 1, Changed = 2, Appended = 3, AppendedChanged = 4 };

enum class CursorKind {
    Table,  // rows of one table; edits are written back by the session's commit
    Query,  // filled by a SELECT; editable locally, never written back
    Local,  // built in code
};

enum class CommitScope { CurrentRow, AllRows };

// How a table cursor is opened. `where` is a SQL condition written by the program (quoted
// identifiers, '?' placeholders bound from `params`), never text from outside.
struct OpenSpec {
    QString where;
    QVariantList params;
    // Equality filters: one per field, each bound from the parameter at its place after
    // those of `where`. Requery with new values keeps the fields.
    QStringList keyFields;
    QString order;  // index tag or comma-separated fields; empty = key order
    bool readOnly = false;

    static OpenSpec byKey(const QString& field, const QVariant& value);
    static OpenSpec none();  // no rows until requery() with a condition
};

// One buffered row.
struct CursorRow {
    std::vector<Value> values;
    // As read (or as appended); kept only once the row is edited: empty = same as values.
    std::vector<Value> original;
    std::vector<FieldState> states;  // per field; empty = every field unchanged
    bool appended = false;
    bool deleted = false;
    bool originalDeleted = false;
    qint64 rowVersion = 0;
    int recordNumber = 0;            // > 0 read rows in read order; < 0 appended rows

    const Value& originalValue(int field) const {
        return (original.empty() ? values : original)[std::size_t(field)];
    }
    const std::vector<Value>& originalValues() const { return original.empty() ? values : original; }
    FieldState state(int field) const {
        return states.empty() ? FieldState::Unchanged : states[std::size_t(field)];
    }
    void setState(int field, FieldState s) {
        if (states.empty()) {
            if (s == FieldState::Unchanged)
                return;
            states.assign(values.size(), FieldState::Unchanged);
        }
        states[std::size_t(field)] = s;
    }
    std::vector<FieldState> allStates() const {
        return states.empty() ? std::vector<FieldState>(values.size(), FieldState::Unchanged) : states;
    }
};

// Rows with a current position. Table cursors buffer every edit until the session commits;
// requery() is refused while edits are pending. Rows marked deleted stay in the buffer and
// are passed over by navigation unless the session shows deleted rows.
class Cursor {
public:
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const QString& alias() const { return alias_; }
    CursorKind kind() const { return kind_; }
    const TableMeta* table() const { return table_; }  // null unless a table cursor
    DataSession& session() const { return *session_; }
    bool readOnly() const { return readOnly_; }

    // Fields
    const std::vector<FieldMeta>& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    int fieldIndex(const QString& name) const;  // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Navigation
    int rowCount() const { return int(rows_.size()); }
    int position() const { return pos_; }  // -1 when there is no current row
    bool eof() const { return pos_ >= int(rows_.size()) || rows_.empty(); }
    bool bof() const { return pos_ < 0; }
    bool first();
    bool last();
    bool next();
    bool prev();
    bool go(int row);  // absolute, deleted rows included
    bool isVisible(int row) const;

    // Values of the current row (or of a given row)
    Value value(const QString& field) const;
    Value value(int row, int field) const;
    void setValue(const QString& field, const Value& value);
    void setValue(int row, int field, const Value& value);
    Value oldValue(const QString& field) const;
    FieldState fieldState(const QString& field) const;
    FieldState deletionState() const;
    // The engine-style state text of the current row: deletion mark first, then each field.
    QString fieldStates() const;

    // Rows
    // Appends a row with the empty values (and a drawn id for table cursors with a key)
    // and makes it current. Returns the id, or 0 without a key.
    qint64 append();
    qint64 appendRow(bool withDefaults, bool drawKey);
    // As append(), with the fields' declared defaults filled in (marks stay "appended").
    // Without drawKey the key stays 0 for the caller to fill.
    qint64 appendWithDefaults(bool drawKey = true);
    // Appends a row that reads like a fetched one (no edit state): the values in field order,
    // made current. For routines that build a result cursor row by row.
    void appendAsRead(const std::vector<Value>& values);
    void markDeleted();
    void recall();
    bool isDeleted() const;
    qint64 id() const;  // key of the current row, 0 without key or row

    bool hasPendingChanges() const;
    bool rowHasChanges(int row) const;
    int firstModifiedRow() const;  // -1 when none
    std::vector<int> modifiedRows() const;
    void revert(CommitScope scope = CommitScope::AllRows);

    // Fetches the rows again with the open condition, or a new parameter list for it.
    // Returns false (and changes nothing) while changes are pending.
    bool requery();
    bool requery(const QVariantList& params);
    bool requery(const OpenSpec& spec);
    const OpenSpec& openSpec() const { return spec_; }

    // Order and lookup over the buffered rows
    void addIndex(const QString& tag, const QStringList& fields);
    // Orders the rows by an index tag or comma-separated fields; "" = read order.
    void setOrder(const QString& tagOrFields);
    const QString& order() const { return order_; }
    // Match on the order's (or the tag's) leading fields, trailing blanks ignored: exact, or
    // with `beginsWith` a character key part matches every value it begins (the "Mey"
    // finds "Meyer" of the table engine's non-exact comparison). Not found: eof().
    bool seek(const std::vector<Value>& key, const QString& tag = {}, bool beginsWith = false);
    bool locate(const std::function<bool(const Cursor&)>& predicate);  // from the first row
    bool locateById(qint64 id);

    // Direct access to a buffered row (models, the commit).
    CursorRow& rowAt(int row) { return rows_[std::size_t(row)]; }
    const CursorRow& rowAt(int row) const { return rows_[std::size_t(row)]; }

private:
    friend class DataSession;
    friend class CommitRunner;
    Cursor(DataSession& session, QString alias, CursorKind kind, const TableMeta* table,
           std::vector<FieldMeta> fields);
    // Takes a new kind and layout in place, so that references to the cursor stay valid.
    void reshape(CursorKind kind, const TableMeta* table, std::vector<FieldMeta> fields);
    // Every path that replaces rows reads them into a local result first and touches the
    // buffer only once the read succeeded, so a failing statement loses no pending edit.
    std::vector<CursorRow> fetch(const QString& sql, const QVariantList& params) const;
    // The table's rows for `spec`; for a spec of no rows (none()) without asking the database.
    std::vector<CursorRow> tableRows(const OpenSpec& spec) const;
    // The rows of an executed query in the given layout; throws when the read broke off.
    static std::vector<CursorRow> readRows(QSqlQuery& query, CursorKind kind,
                                           const std::vector<FieldMeta>& fields, Engine engine);
    static std::vector<CursorRow> readRows(ResultRows& reader, CursorKind kind, const std::vector<FieldMeta>& fields,
                                           Engine engine, const QString& sql);
    // Replaces the buffer with fetched rows: numbering, order and position start afresh.
    void adopt(std::vector<CursorRow> rows);
    QString selectSql(const OpenSpec& spec) const;
    QVariantList boundParams(const OpenSpec& spec) const;
    void sortRows();
    const FieldMeta& fieldAt(int i) const { return fields_[std::size_t(i)]; }
    int requireField(const QString& name) const;
    CursorRow& current();
    const CursorRow& current() const;
    void acceptRow(int row);  // after a successful commit

    DataSession* session_;
    QString alias_;
    CursorKind kind_;
    const TableMeta* table_;
    std::vector<FieldMeta> fields_;
    // The name index of fields_ and its select list; shared by the cursors of one table.
    std::shared_ptr<const CursorLayout> layout_;
    // Where the last lookup ended: code walking a layout's fields asks them in order.
    mutable int nameHint_ = 0;
    int keyIndex_ = -1;
    std::vector<CursorRow> rows_;
    int pos_ = -1;
    int nextAppendNumber_ = -1;
    int readCount_ = 0;
    OpenSpec spec_;
    bool readOnly_ = false;
    QString order_;
    QHash<QString, QStringList> localIndexes_;
};

}  // namespace mivo::db
