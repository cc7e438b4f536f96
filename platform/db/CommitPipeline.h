#pragma once

#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace mivo::db {

class Database;
class DataSession;
struct CommitOptions;

enum class RowChangeKind { Inserted, Updated, Deleted, Restored };

// One row the commit writes, as the hooks see it. Values are indexed like table.fields.
// For an insert, oldValues are the empty values; for a delete or restore, newValues equal
// the values written with the mark. `fieldStates` are the buffer's marks at commit time.
struct RowChange {
    const TableMeta* table = nullptr;
    RowChangeKind kind = RowChangeKind::Updated;
    QString alias;            // cursor alias; the table name for rows written by hooks
    qint64 id = 0;            // key value, 0 for key-less tables
    int recordNumber = 0;     // > 0 read rows, < 0 rows appended in the buffer
    bool buffered = true;     // false for set-oriented writes and rows written by hooks
    int depth = 0;            // 0: a row of the commit; 1+: written by a hook
    FieldState deletionState = FieldState::Unchanged;
    std::vector<FieldState> fieldStates;
    std::vector<Value> oldValues;
    std::vector<Value> newValues;
    // After the write of an existing row: the fields whose new value differs from the old one
    // (as fieldChanged tells), ascending, so that the hooks after it need not compare the row.
    // Null when not known.
    const std::vector<int>* differing = nullptr;

    int fieldIndex(const QString& name) const;  // -1 when the table lacks it
    bool fieldChanged(int index) const;          // old != new
    const Value& oldValue(int index) const { return oldValues[std::size_t(index)]; }
    const Value& newValue(int index) const { return newValues[std::size_t(index)]; }
};

// A value for the field at `field` of a table's fields.
struct FieldValue {
    int field;
    Value value;
};

// The place of a field in the table's fields; throws DbError when the table lacks it.
int requiredFieldIndex(const TableMeta& table, const QString& field);

// What a hook may do inside the commit transaction. Rows written here go through the same
// conventions (conformed values, drawn ids, row_version) and the hooks again at depth + 1.
class CommitContext {
public:
    virtual ~CommitContext() = default;
    virtual Database& database() = 0;
    virtual DataSession& session() = 0;
    virtual const Catalog* catalog() = 0;
    // The server time of this commit: read once, the same for every row it writes.
    virtual QDateTime serverTime() = 0;
    // How this commit was asked for: who saves, and whether the user really edited.
    virtual const CommitOptions& options() const = 0;
    // Inserts a row into a catalog table: fields not given take their empty value (or the
    // key a drawn id). Returns the key (0 for key-less tables).
    virtual qint64 insertRow(const QString& table, const QVariantMap& values) = 0;
    // The same with the fields by their place (requiredFieldIndex, looked up once per layout):
    // a hook writing a row per row of the commit makes no map, no QVariant and no name lookups.
    virtual qint64 insertRow(const TableMeta& table, std::span<const FieldValue> values) = 0;
    // Updates fields of the row with the key; false when no live row has it.
    virtual bool updateRow(const QString& table, qint64 id, const QVariantMap& values) = 0;
};

// A step of the commit. beforeWrite may change change.newValues (stamps, copies); the new
// values are conformed again before they are written. Values set here are the program's,
// not the user's: they never cause a conflict and always win in a merge. beforeWrite runs
// again when a row is merged with a version committed meanwhile, so it only sets values of
// the change. afterWrite sees the row as written (the key of an insert filled in). An
// exception from a hook rolls the whole commit back.
class CommitHook {
public:
    virtual ~CommitHook() = default;
    virtual void beforeWrite(RowChange& change, CommitContext& context) { (void)change; (void)context; }
    virtual void afterWrite(const RowChange& change, CommitContext& context) { (void)change; (void)context; }
};

// The ordered hooks of a session's commits. Hooks are owned elsewhere and must outlive
// their registration (remove them before destroying them).
class CommitPipeline {
public:
    void add(CommitHook* hook) { hooks_.push_back(hook); }
    void remove(CommitHook* hook);
    const std::vector<CommitHook*>& hooks() const { return hooks_; }

private:
    std::vector<CommitHook*> hooks_;
};

// A conflict on one row: someone else committed a change of a field I changed (even to
// the value I wrote: two increments from one reading must not collapse into one).
struct FieldConflict {
    QString field;
    Value original;  // as I read it
    Value mine;
    Value theirs;    // as committed meanwhile
};

struct Conflict {
    QString table;
    QString alias;
    qint64 id = 0;
    bool rowGone = false;  // the row was removed (or marked deleted) meanwhile
    std::vector<FieldConflict> fields;
    QStringList fieldNames() const;
};

struct CommitOptions {
    // Only on the user's explicit choice: my values win over conflicting committed ones.
    bool overwrite = false;
    // Who saves (the stamps' user): 0 = the session's user.
    int userId = 0;
    // The user really edited the row (a form's lchangedreally): the user stamps are written.
    bool changedReally = false;
};

struct CommitResult {
    bool ok = true;
    int written = 0;                   // rows written (hooks' rows not counted)
    std::vector<Conflict> conflicts;   // non-empty: nothing was written
    QString error;                     // German message when not ok
    DbErrorKind errorKind = DbErrorKind::Other;  // Conflict when conflicts are set
    explicit operator bool() const { return ok; }
    // German description of the conflicts: table, row and fields.
    QString conflictText() const;
};

}  // namespace mivo::db
