#include "platform/db/CommitRunner.h"

#include "platform/db/ColumnReader.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/EngineError.h"
#include "platform/db/ResultRows.h"
#include "platform/db/StatementTexts.h"
#include "platform/db/StoredValues.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace mivo::db {

namespace {
constexpr int kMaxHookDepth = 8;
// A row re-read for a merge is locked, so the merged write succeeds at once; the bound only
// guards against an engine that does not hold the lock.
constexpr int kMergeRounds = 8;
// Rows a set-oriented write holds in memory at a time.
constexpr int kPageRows = 500;

bool isNumber(FieldType t) {
    return t == FieldType::Numeric || t == FieldType::Integer || t == FieldType::Currency || t == FieldType::Double;
}

// The same value in the same form (not only equal): conservative, a time stamp never is.
bool identical(const Value& a, const Value& b) {
    if (a.type() != b.type() || a.isNull() != b.isNull() || a.decimals() != b.decimals())
        return false;
    if (a.isNull())
        return true;
    if (!(a == b))
        return false;
    switch (a.type()) {
    case FieldType::Character:
    case FieldType::Memo:
        return a.toString() == b.toString();
    case FieldType::Numeric:
    case FieldType::Currency:
        return a.toDecimal().scale() == b.toDecimal().scale();
    case FieldType::Double:
        return std::signbit(a.toDouble()) == std::signbit(b.toDouble());
    case FieldType::Integer:
    case FieldType::Logical:
    case FieldType::Date:
    case FieldType::General:
        return true;
    case FieldType::DateTime:
        return false;
    }
    return false;
}

// The stored value plus an amount, by the field's rules (rounding, overflow refused).
Value added(const FieldMeta& f, const Value& stored, const Value& amount) {
    if (f.type == FieldType::Integer)
        return conformToField(f, Value(stored.toInt() + amount.toInt()));
    return conformToField(f, Value(stored.toDouble() + amount.toDouble()));
}
}  // namespace

CommitRunner::CommitRunner(DataSession& session, const CommitOptions& options, int depth, CommitRunner* outer)
    : session_(session), options_(options), depth_(depth), outer_(outer) {
    if (options_.userId == 0)
        options_.userId = session.userId();
}

Database& CommitRunner::database() { return session_.database(); }

QDateTime CommitRunner::serverTime() {
    if (outer_)
        return outer_->serverTime();
    if (!serverTime_.isValid())
        serverTime_ = session_.serverTime();
    return serverTime_;
}

StatementTexts& CommitRunner::texts() {
    if (!session_.texts_)
        session_.texts_ = std::make_unique<StatementTexts>(session_.database());
    return *session_.texts_;
}

void CommitRunner::runBefore(RowChange& change, std::vector<int>* touched, const std::vector<int>* own) {
    const auto& hooks = session_.pipeline().hooks();
    if (hooks.empty())
        return;
    // What the hooks change shows against the values before them: a whole copy, or for a row
    // that differs from its reading only in `own` fields, the reading with copies of those.
    std::vector<Value> before, ownBefore;
    if (own) {
        ownBefore.reserve(own->size());
        for (int i : *own)
            ownBefore.push_back(change.newValues[std::size_t(i)]);
    } else {
        before = change.newValues;
    }
    for (CommitHook* h : hooks)
        h->beforeWrite(change, *this);
    // Hooks may put any value in: store what they changed by the field's rules.
    std::size_t next = 0;
    for (std::size_t i = 0; i < change.newValues.size(); ++i) {
        const Value* was = nullptr;
        if (!own)
            was = &before[i];
        else if (next < own->size() && std::size_t((*own)[next]) == i)
            was = &ownBefore[next++];
        else
            was = &change.oldValues[i];
        if (!(change.newValues[i] == *was) || change.newValues[i].type() != was->type()) {
            change.newValues[i] = conformToField(change.table->fields[i], change.newValues[i]);
            if (touched)
                touched->push_back(int(i));
        }
    }
}

void CommitRunner::runAfter(const RowChange& change) {
    for (CommitHook* h : session_.pipeline().hooks())
        h->afterWrite(change, *this);
}

bool CommitRunner::readRow(const TableMeta& t, qint64 id, std::vector<Value>& values, qint64& version,
                           bool& deleted, bool lock) {
    QSqlQuery& q = session_.database().execCached(texts().selectByKey(t, lock), {id});
    if (!q.next())
        return false;
    const int n = int(t.fields.size());
    values.clear();
    values.reserve(std::size_t(n));
    ColumnReader(t.fields).read(q, values);
    version = q.value(n).toLongLong();
    deleted = storedBool(q.value(n + 1));
    q.finish();  // the hooks' writes may read the same row again
    return true;
}

CommitRunner::Outcome CommitRunner::write(RowChange& change, qint64 expectedVersion, bool wasDeleted,
                                          const std::vector<Increment>& increments, std::vector<Value>* reading) {
    const TableMeta& t = *change.table;
    Database& db = session_.database();
    const Engine engine = db.engine();
    if (t.readOnly)
        throw DbError(DbErrorKind::Other, QStringLiteral("Die Tabelle %1 ist schreibgeschützt.").arg(t.name));
    Outcome out;
    const int n = int(t.fields.size());
    const int key = t.keyField.isEmpty() ? -1 : change.fieldIndex(t.keyField);

    if (change.kind == RowChangeKind::Inserted) {
        // A new row differs from its empty values only in the fields given: what the hooks
        // change shows against those without a copy of the whole row.
        std::vector<int> given;
        for (int i = 0; i < n; ++i) {
            const Value& now = change.newValues[std::size_t(i)];
            const Value& empty = change.oldValues[std::size_t(i)];
            if (!(now == empty) || now.type() != empty.type())
                given.push_back(i);
        }
        runBefore(change, nullptr, &given);
        // New rows of one shape go to the engine together: one round trip for many rows.
        InsertStatements::Statement st = session_.inserts_.build(db, t, change.newValues);
        db.insertDeferred(st.sql, st.params);
        out.written = true;
        out.newVersion = 0;
        runAfter(change);
        return out;
    }

    if (key < 0)
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Die Tabelle %1 hat keinen Schlüssel; Datensätze können nur angefügt werden.")
                          .arg(t.name));
    const bool markDeleted = change.kind == RowChangeKind::Deleted;
    const bool markChanged = change.kind == RowChangeKind::Deleted || change.kind == RowChangeKind::Restored;
    // The writer's own changes, taken before the hooks add theirs: a conflict is only ever
    // about these fields, and only they are carried into a merge.
    std::vector<int> mine;
    std::vector<Value> mineValues;
    for (int i = 0; i < n; ++i)
        if (i != key && change.fieldChanged(i)) {
            mine.push_back(i);
            mineValues.push_back(change.newValues[std::size_t(i)]);
        }
    if (mine.empty() && increments.empty() && !markChanged)
        return out;  // nothing differs from what was read
    for (const Increment& inc : increments)
        change.newValues[std::size_t(inc.field)] =
            added(t.fields[std::size_t(inc.field)], change.oldValues[std::size_t(inc.field)], inc.amount);

    // Only my fields, the increments and what the hooks touched can differ from the row as read
    // (a merge starts from their row with my fields on top): the rest need no comparing.
    std::vector<int> own = mine;
    for (const Increment& inc : increments)
        own.push_back(inc.field);
    std::sort(own.begin(), own.end());
    own.erase(std::unique(own.begin(), own.end()), own.end());
    std::vector<int> candidates;
    std::vector<int> written;  // the fields the update sets; its text is kept per set
    auto runUpdate = [&](qint64 version) {
        candidates.insert(candidates.end(), own.begin(), own.end());
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        written.clear();
        QVariantList params;
        for (int i : candidates) {
            if (i == key || !change.fieldChanged(i))
                continue;
            written.push_back(i);
            params << toStorage(engine, t.fields[std::size_t(i)], change.newValues[std::size_t(i)]);
        }
        if (markChanged)
            params << (engine == Engine::SQLite ? QVariant(markDeleted ? 1 : 0) : QVariant(markDeleted));
        params << change.id << version;
        return db.execWrite(texts().update(t, written, markChanged), params);
    };

    std::vector<Value> kept;  // the row as the writer read it, once a merge needs it
    std::vector<Value>& original = reading ? *reading : kept;
    qint64 version = expectedVersion;
    for (int round = 0;; ++round) {
        candidates.clear();
        runBefore(change, &candidates, &own);
        if (runUpdate(version) == 1) {
            out.written = true;
            out.newVersion = version + 1;
            // Only the fields written can differ from the row as read (all but my fields and
            // the hooks' were equal before), and the key when it was changed.
            std::vector<int> differing = written;
            if (change.fieldChanged(key))
                differing.insert(std::lower_bound(differing.begin(), differing.end(), key), key);
            change.differing = &differing;
            struct Forget {
                RowChange& change;
                ~Forget() { change.differing = nullptr; }
            } forget{change};
            runAfter(change);
            return out;
        }
        if (round == kMergeRounds)
            throw DbError(DbErrorKind::Lock,
                          QStringLiteral("Tabelle %1, Datensatz %2 wird laufend von anderen Benutzern geändert; "
                                         "bitte noch einmal speichern.")
                              .arg(t.name)
                              .arg(change.id));
        if (round == 0)
            original = change.oldValues;

        // Someone committed this row since it was read: read it locked and merge.
        std::vector<Value> theirs;
        qint64 theirVersion = 0;
        bool theirDeleted = false;
        Conflict conflict;
        conflict.table = t.name;
        conflict.alias = change.alias;
        conflict.id = change.id;
        if (!readRow(t, change.id, theirs, theirVersion, theirDeleted, true)) {
            conflict.rowGone = true;
            conflicts_.push_back(conflict);
            return out;
        }
        if (!options_.overwrite) {
            if (theirDeleted != wasDeleted && !(markChanged && theirDeleted == markDeleted)) {
                if (theirDeleted)
                    conflict.rowGone = true;
                else  // restored meanwhile
                    conflict.fields.push_back({QStringLiteral("row_deleted"), Value(wasDeleted),
                                               Value(markChanged ? markDeleted : wasDeleted), Value(theirDeleted)});
            }
            // Changed by them too is a conflict even when they wrote my value: two changes
            // from one reading (5 -> 6 twice) are not one.
            for (std::size_t m = 0; m < mine.size(); ++m) {
                const std::size_t i = std::size_t(mine[m]);
                if (!(theirs[i] == original[i]))
                    conflict.fields.push_back({t.fields[i].name, original[i], mineValues[m], theirs[i]});
            }
            if (conflict.rowGone || !conflict.fields.empty()) {
                conflicts_.push_back(conflict);
                return out;
            }
        }
        // Their row with my changes and my increments on top; the hooks stamp it again.
        change.oldValues = theirs;
        change.newValues = std::move(theirs);
        for (std::size_t m = 0; m < mine.size(); ++m)
            change.newValues[std::size_t(mine[m])] = mineValues[m];
        for (const Increment& inc : increments)
            change.newValues[std::size_t(inc.field)] = added(
                t.fields[std::size_t(inc.field)], change.oldValues[std::size_t(inc.field)], inc.amount);
        version = theirVersion;
    }
}

CommitResult CommitRunner::commitRows(const std::vector<std::pair<Cursor*, std::vector<int>>>& work) {
    CommitResult result;
    Database& db = session_.database();
    struct Done {
        Cursor* cursor;
        int row;
        std::vector<Value> values;
        qint64 version;
    };
    std::vector<Done> done;
    const bool nested = db.inTransaction();
    try {
        Transaction tx(db, Database::TxMode::Immediate);
        for (const auto& [cursor, rows] : work) {
            const TableMeta* t = cursor->table();
            for (int row : rows) {
                CursorRow& r = cursor->rowAt(row);
                if (!cursor->rowHasChanges(row))
                    continue;
                RowChange change;
                change.table = t;
                change.alias = cursor->alias();
                change.id = cursor->keyIndex_ >= 0 ? r.values[std::size_t(cursor->keyIndex_)].toInt() : 0;
                change.recordNumber = r.recordNumber;
                change.depth = depth_;
                change.fieldStates = r.allStates();
                if (r.appended) {
                    change.kind = RowChangeKind::Inserted;
                    change.deletionState = FieldState::Appended;
                    change.oldValues.reserve(r.values.size());
                    for (const FieldMeta& f : t->fields)
                        change.oldValues.push_back(Value::empty(f.type));
                } else {
                    change.kind = r.deleted == r.originalDeleted
                                      ? RowChangeKind::Updated
                                      : (r.deleted ? RowChangeKind::Deleted : RowChangeKind::Restored);
                    change.deletionState =
                        r.deleted == r.originalDeleted ? FieldState::Unchanged : FieldState::Changed;
                }
                // An edited row's reading is lent to the change instead of copied: the hooks see it
                // there, and it goes back to the buffer however the write ends (a merge leaves it in
                // `reading`), for a failed commit or a rolled-back caller.
                std::vector<Value> reading;
                struct GiveBack {
                    CursorRow* row = nullptr;
                    RowChange& change;
                    std::vector<Value>& reading;
                    ~GiveBack() {
                        if (row)
                            row->original = reading.empty() ? std::move(change.oldValues) : std::move(reading);
                    }
                } giveBack{nullptr, change, reading};
                if (!r.appended) {
                    if (r.original.empty()) {
                        change.oldValues = r.values;
                    } else {
                        change.oldValues.swap(r.original);
                        giveBack.row = &r;
                    }
                }
                change.newValues = r.values;
                Outcome o = write(change, r.rowVersion, r.originalDeleted, {}, &reading);
                if (o.written) {
                    ++result.written;
                    done.push_back({cursor, row, std::move(change.newValues), o.newVersion});
                } else if (conflicts_.empty()) {
                    done.push_back({cursor, row, std::move(change.newValues), r.rowVersion});
                }
            }
        }
        db.flushInserts();  // a nested commit reports its rows written only once they are
        if (!conflicts_.empty()) {
            result.ok = false;
            result.written = 0;
            result.conflicts = conflicts_;
            result.error = result.conflictText();
            result.errorKind = DbErrorKind::Conflict;
            return result;  // the transaction rolls back: nothing of this commit is written
        }
        tx.commit();
    } catch (const DbError& e) {
        result.ok = false;
        result.written = 0;
        result.error = e.message();
        result.errorKind = e.kind();
        return result;
    }
    // Inside a caller's transaction the rows are written only when that one commits: should
    // it roll back, the rows become pending again, with the edits made since.
    struct Before {
        Cursor* cursor;
        QString alias;
        int recordNumber;  // after acceptance
        CursorRow row;     // as before the commit; `original` empty = same as its values
        std::vector<std::pair<std::size_t, Value>> written;  // only the fields the commit changed
    };
    std::vector<Before> before;
    for (Done& d : done) {
        CursorRow& r = d.cursor->rowAt(d.row);
        if (nested) {
            Before b{d.cursor, d.cursor->alias(), 0, {}, {}};
            // A field written as the buffer held it needs no record: giving back its value
            // would put in the same value.
            for (std::size_t f = 0; f < d.values.size() && f < r.values.size(); ++f)
                if (!identical(d.values[f], r.values[f]))
                    b.written.emplace_back(f, d.values[f]);
            // The buffer takes the written values and accepting drops the originals: both
            // move here instead of being copied.
            b.row.states = r.allStates();
            b.row.values = std::move(r.values);
            b.row.original = std::move(r.original);
            b.row.appended = r.appended;
            b.row.originalDeleted = r.originalDeleted;
            b.row.rowVersion = r.rowVersion;
            b.row.recordNumber = r.recordNumber;
            before.push_back(std::move(b));
        }
        r.values = std::move(d.values);
        r.rowVersion = d.version;
        d.cursor->acceptRow(d.row);
        if (nested)
            before.back().recordNumber = r.recordNumber;
    }
    if (nested && !before.empty()) {
        std::weak_ptr<int> alive = session_.alive_;
        DataSession* session = &session_;
        db.onRollback([alive, session, before = std::move(before)]() {
            if (alive.expired())
                return;
            for (const Before& b : before) {
                if (session->cursor(b.alias) != b.cursor)
                    continue;
                for (int i = 0; i < b.cursor->rowCount(); ++i) {
                    CursorRow& r = b.cursor->rowAt(i);
                    if (r.recordNumber != b.recordNumber)
                        continue;
                    // The values the commit put in (stamps, merged fields) go with it;
                    // edits made since stay.
                    std::vector<Value>& values = r.values;
                    for (const auto& [f, written] : b.written)
                        if (f < values.size() && values[f] == written)
                            values[f] = b.row.values[f];
                    r.original = b.row.original.empty() ? b.row.values : b.row.original;
                    r.appended = b.row.appended;
                    r.originalDeleted = b.row.originalDeleted;
                    r.rowVersion = b.row.rowVersion;
                    r.recordNumber = b.row.recordNumber;
                    r.states.assign(values.size(), FieldState::Unchanged);
                    for (std::size_t f = 0; f < r.states.size(); ++f) {
                        if (r.appended)
                            r.states[f] = b.row.states[f] == FieldState::AppendedChanged ||
                                                  !(values[f] == r.original[f])
                                              ? FieldState::AppendedChanged
                                              : FieldState::Appended;
                        else
                            r.states[f] = values[f] == r.original[f] ? FieldState::Unchanged : FieldState::Changed;
                    }
                    break;
                }
            }
        });
    }
    return result;
}

int requiredFieldIndex(const TableMeta& t, const QString& field) {
    const int i = t.fieldIndex(field);
    if (i < 0)
        throw DbError(DbErrorKind::Other, QStringLiteral("Das Feld %1 gibt es in %2 nicht.").arg(field, t.name));
    return i;
}

std::vector<Value> CommitRunner::valuesFromMap(const TableMeta& t, const QVariantMap& map,
                                               std::vector<Value> base, std::vector<FieldState>* states) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        const int i = requiredFieldIndex(t, it.key());
        base[std::size_t(i)] = conformToField(t.fields[std::size_t(i)], fromVariant(it.value()));
        if (states)
            (*states)[std::size_t(i)] = FieldState::Changed;
    }
    return base;
}

std::vector<FieldValue> CommitRunner::placed(const TableMeta& t, const QVariantMap& map) {
    std::vector<FieldValue> values;
    values.reserve(std::size_t(map.size()));
    for (auto it = map.begin(); it != map.end(); ++it)
        values.push_back({requiredFieldIndex(t, it.key()), fromVariant(it.value())});
    return values;
}

RowChange CommitRunner::newRow(const TableMeta& t, std::span<const FieldValue> values, int depth) {
    // A row written set-oriented starts from the same declared defaults as one appended to a
    // cursor by neuer_datensatz; the given values override them.
    DataSession::NewRowValues& known = session_.newRowValues_[&t];
    if (known.fields != t.fields.data() || known.count != t.fields.size()) {
        known.values.clear();
        known.values.reserve(t.fields.size());
        for (const FieldMeta& f : t.fields)
            known.values.push_back(f.defaultValue.isValid() && f.name != t.keyField ? conformToField(f, fromVariant(f.defaultValue))
                                                                                    : Value::empty(f.type));
        known.fields = t.fields.data();
        known.count = t.fields.size();
    }
    const std::vector<Value>& empties = known.values;
    RowChange change;
    change.table = &t;
    change.kind = RowChangeKind::Inserted;
    change.alias = t.name;
    change.buffered = false;
    change.depth = depth;
    change.deletionState = FieldState::Appended;
    change.fieldStates.assign(t.fields.size(), FieldState::Appended);
    change.oldValues = empties;
    change.newValues = empties;
    for (const FieldValue& v : values) {
        if (v.field < 0 || std::size_t(v.field) >= t.fields.size())
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("Das Feld Nr. %1 gibt es in %2 nicht.").arg(v.field).arg(t.name));
        change.newValues[std::size_t(v.field)] = conformToField(t.fields[std::size_t(v.field)], v.value);
        change.fieldStates[std::size_t(v.field)] = FieldState::AppendedChanged;
    }
    const int key = t.keyField.isEmpty() ? -1 : change.fieldIndex(t.keyField);
    if (key >= 0) {
        if (change.newValues[std::size_t(key)].toInt() == 0)
            change.newValues[std::size_t(key)] = Value(session_.database().nextId(t.name, t.keyField));
        change.fieldStates[std::size_t(key)] = FieldState::AppendedChanged;
        change.id = change.newValues[std::size_t(key)].toInt();
    }
    return change;
}

qint64 CommitRunner::insertRow(const QString& table, const QVariantMap& values) {
    if (depth_ >= kMaxHookDepth)
        throw DbError(DbErrorKind::Other, QStringLiteral("Zu tief geschachtelte Schreibvorgänge (%1).").arg(table));
    const TableMeta& t = session_.tableMeta(table);
    return insertRow(t, placed(t, values));
}

qint64 CommitRunner::insertRow(const TableMeta& t, std::span<const FieldValue> values) {
    if (depth_ >= kMaxHookDepth)
        throw DbError(DbErrorKind::Other, QStringLiteral("Zu tief geschachtelte Schreibvorgänge (%1).").arg(t.name));
    RowChange change = newRow(t, values, depth_ + 1);
    CommitRunner nested(session_, options_, depth_ + 1, this);
    nested.write(change, 0, false);
    return change.id;
}

qint64 CommitRunner::appendRow(const QString& table, const QVariantMap& values) {
    Transaction tx(session_.database(), Database::TxMode::Immediate);
    const TableMeta& t = session_.tableMeta(table);
    RowChange change = newRow(t, placed(t, values), depth_);
    write(change, 0, false);
    session_.database().flushInserts();
    tx.commit();
    return change.id;
}

bool CommitRunner::updateRow(const QString& table, qint64 id, const QVariantMap& values) {
    if (depth_ >= kMaxHookDepth)
        throw DbError(DbErrorKind::Other, QStringLiteral("Zu tief geschachtelte Schreibvorgänge (%1).").arg(table));
    const TableMeta& t = session_.tableMeta(table);
    RowChange change;
    qint64 version = 0;
    bool deleted = false;
    if (!readRow(t, id, change.oldValues, version, deleted, true) || deleted)
        return false;
    change.table = &t;
    change.kind = RowChangeKind::Updated;
    change.alias = t.name;
    change.id = id;
    change.buffered = false;
    change.depth = depth_ + 1;
    change.fieldStates.assign(t.fields.size(), FieldState::Unchanged);
    change.newValues = valuesFromMap(t, values, change.oldValues, &change.fieldStates);
    CommitRunner nested(session_, options_, depth_ + 1, this);
    nested.write(change, version, false);
    if (!nested.conflicts_.empty())
        throw DbError(DbErrorKind::Conflict,
                      QStringLiteral("Tabelle %1, Datensatz %2 wurde gleichzeitig geändert.").arg(t.name).arg(id));
    return true;
}

int CommitRunner::writeWhere(const QString& table, RowChangeKind kind, const QString& where,
                             const QVariantList& params, const QVariantMap* values, const QVariantMap* amounts) {
    const TableMeta& t = session_.tableMeta(table);
    if (t.keyField.isEmpty())
        throw DbError(DbErrorKind::Other, QStringLiteral("Die Tabelle %1 hat keinen Schlüssel.").arg(t.name));
    std::vector<Increment> increments;
    if (amounts) {
        for (auto it = amounts->begin(); it != amounts->end(); ++it) {
            const FieldMeta* f = t.field(it.key());
            if (!f)
                throw DbError(DbErrorKind::Other,
                              QStringLiteral("Das Feld %1 gibt es in %2 nicht.").arg(it.key(), t.name));
            if (!isNumber(f->type) || f->name.compare(t.keyField, Qt::CaseInsensitive) == 0)
                throw DbError(DbErrorKind::Other,
                              QStringLiteral("Zum Feld %1 in %2 kann nichts hinzugezählt werden: es ist kein Betrag "
                                             "und keine Menge.")
                                  .arg(f->name, t.name));
            const Value amount = conformToField(*f, fromVariant(it.value()));
            if (!amount.isEmpty())
                increments.push_back({int(f - t.fields.data()), amount});
        }
        if (increments.empty() && !values)
            return 0;
    }
    Database& db = session_.database();
    Transaction tx(db, Database::TxMode::Immediate);
    const bool wantDeleted = kind == RowChangeKind::Restored;
    // Pages in key order, each starting after the last key of the one before: only a page is
    // held in memory, and a row the write moves out of or into the condition is never read twice.
    const QString firstSql = texts().page(t, where, wantDeleted, false, kPageRows);
    const QString nextSql = texts().page(t, where, wantDeleted, true, kPageRows);
    struct Selected {
        std::vector<Value> values;
        qint64 version;
    };
    const int n = int(t.fields.size());
    const int key = int(t.field(t.keyField) - t.fields.data());
    std::vector<Selected> page;
    page.reserve(kPageRows);
    // The row vectors serve page after page and row after row: a wide table's row costs no
    // allocation of its own.
    std::vector<Value> spareNew;
    std::vector<FieldState> spareStates;
    qint64 lastKey = 0;
    int written = 0;
    for (bool first = true;; first = false) {
        std::size_t filled = 0;
        {
            QVariantList bound;
            if (!first)
                bound << lastKey;
            bound += params;
            // Prepared once per statement text: a routine writing row by row by key runs the
            // same page statement again and again.
            QSqlQuery& q = db.execCached(first ? firstSql : nextSql, bound);
            ResultRows reader(q, t.fields);
            while (reader.next()) {
                if (filled == page.size())
                    page.emplace_back();
                Selected& s = page[filled++];
                s.values.clear();
                s.values.reserve(std::size_t(n));
                reader.read(s.values);
                s.version = reader.value(n).toLongLong();
            }
            const QSqlError failed = reader.error();
            reader.finish();  // the hooks' writes below may run the same statement
            // A read broken off is no end of the rows: the write would miss the rest.
            if (failed.isValid()) {
                const QString text = failed.databaseText().isEmpty() ? failed.text() : failed.databaseText();
                throw engineError(db.engine(), failed.nativeErrorCode(), text, q.lastQuery());
            }
        }
        for (std::size_t k = 0; k < filled; ++k) {
            Selected& s = page[k];
            RowChange change;
            change.table = &t;
            change.kind = kind;
            change.alias = t.name;
            change.id = s.values[std::size_t(key)].toInt();
            change.buffered = false;
            change.depth = depth_;
            change.deletionState = kind == RowChangeKind::Updated ? FieldState::Unchanged : FieldState::Changed;
            change.fieldStates = std::move(spareStates);
            change.fieldStates.assign(t.fields.size(), FieldState::Unchanged);
            for (const Increment& inc : increments)
                change.fieldStates[std::size_t(inc.field)] = FieldState::Changed;
            if (values) {
                change.newValues = valuesFromMap(t, *values, s.values, &change.fieldStates);
            } else {
                spareNew.assign(s.values.begin(), s.values.end());
                change.newValues = std::move(spareNew);
            }
            change.oldValues = std::move(s.values);
            const bool done = write(change, s.version, wantDeleted, increments).written;
            s.values = std::move(change.oldValues);
            spareNew = std::move(change.newValues);
            spareStates = std::move(change.fieldStates);
            if (done)
                ++written;
            if (!conflicts_.empty())
                throw DbError(DbErrorKind::Conflict, CommitResult{false, 0, conflicts_, {}}.conflictText());
            lastKey = change.id;
        }
        if (int(filled) < kPageRows)
            break;
    }
    db.flushInserts();
    tx.commit();
    return written;
}

}  // namespace mivo::db
