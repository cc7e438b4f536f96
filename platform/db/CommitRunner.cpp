#include "platform/db/CommitRunner.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QSqlQuery>

namespace mivo::db {

namespace {
constexpr int kMaxHookDepth = 8;

bool storedBool(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        return t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("1");
    }
    return v.toBool();
}
}  // namespace

CommitRunner::CommitRunner(DataSession& session, const CommitOptions& options, int depth)
    : session_(session), options_(options), depth_(depth) {}

Database& CommitRunner::database() { return session_.database(); }

QDateTime CommitRunner::serverTime() { return session_.database().serverTime(); }

QString CommitRunner::columnList(const TableMeta& t) const {
    const bool pg = session_.database().engine() == Engine::PostgreSQL;
    QStringList cols;
    for (const FieldMeta& f : t.fields) {
        const QString q = Database::quote(f.name);
        cols << (pg && (f.type == FieldType::Date || f.type == FieldType::DateTime) ? q + QStringLiteral("::text") : q);
    }
    cols << QStringLiteral("\"row_version\"") << QStringLiteral("\"row_deleted\"");
    return cols.join(QStringLiteral(", "));
}

void CommitRunner::runBefore(RowChange& change) {
    const auto& hooks = session_.pipeline().hooks();
    if (hooks.empty())
        return;
    const std::vector<Value> before = change.newValues;
    for (CommitHook* h : hooks)
        h->beforeWrite(change, *this);
    // Hooks may put any value in: store what they changed by the field's rules.
    for (std::size_t i = 0; i < change.newValues.size(); ++i)
        if (!(change.newValues[i] == before[i]) || change.newValues[i].type() != before[i].type())
            change.newValues[i] = conformToField(change.table->fields[i], change.newValues[i]);
}

void CommitRunner::runAfter(const RowChange& change) {
    for (CommitHook* h : session_.pipeline().hooks())
        h->afterWrite(change, *this);
}

bool CommitRunner::readRow(const TableMeta& t, qint64 id, std::vector<Value>& values, qint64& version,
                           bool& deleted) {
    Database& db = session_.database();
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(columnList(t), Database::quote(t.name), Database::quote(t.keyField)),
                          {id});
    if (!q.next())
        return false;
    const int n = int(t.fields.size());
    values.clear();
    for (int i = 0; i < n; ++i)
        values.push_back(fromStorage(t.fields[std::size_t(i)], q.value(i)));
    version = q.value(n).toLongLong();
    deleted = storedBool(q.value(n + 1));
    return true;
}

CommitRunner::Outcome CommitRunner::write(RowChange& change, qint64 expectedVersion) {
    const TableMeta& t = *change.table;
    Database& db = session_.database();
    const Engine engine = db.engine();
    if (t.readOnly)
        throw DbError(DbErrorKind::Other, QStringLiteral("Die Tabelle %1 ist schreibgeschützt.").arg(t.name));
    runBefore(change);
    Outcome out;
    const int n = int(t.fields.size());
    const int key = t.keyField.isEmpty() ? -1 : change.fieldIndex(t.keyField);

    if (change.kind == RowChangeKind::Inserted) {
        QString& sql = insertSql_[&t];
        if (sql.isEmpty()) {
            QStringList cols, marks;
            for (const FieldMeta& f : t.fields) {
                cols << Database::quote(f.name);
                marks << QStringLiteral("?");
            }
            cols << QStringLiteral("\"row_version\"") << QStringLiteral("\"row_deleted\"");
            marks << QStringLiteral("?") << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Database::quote(t.name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        QVariantList params;
        params.reserve(n + 2);
        for (int i = 0; i < n; ++i)
            params << toStorage(engine, t.fields[std::size_t(i)], change.newValues[std::size_t(i)]);
        params << qint64(0) << (engine == Engine::SQLite ? QVariant(0) : QVariant(false));
        db.execCached(sql, params);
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
    std::vector<int> changed;
    for (int i = 0; i < n; ++i)
        if (i != key && change.fieldChanged(i))
            changed.push_back(i);
    if (changed.empty() && !markChanged)
        return out;  // nothing differs from what was read

    auto runUpdate = [&](qint64 version) {
        QStringList sets;
        QVariantList params;
        for (int i : changed) {
            sets << Database::quote(t.fields[std::size_t(i)].name) + QStringLiteral(" = ?");
            params << toStorage(engine, t.fields[std::size_t(i)], change.newValues[std::size_t(i)]);
        }
        if (markChanged) {
            sets << QStringLiteral("\"row_deleted\" = ?");
            params << (engine == Engine::SQLite ? QVariant(markDeleted ? 1 : 0) : QVariant(markDeleted));
        }
        sets << QStringLiteral("\"row_version\" = \"row_version\" + 1");
        params << change.id << version;
        QSqlQuery& q = db.execCached(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND \"row_version\" = ?")
                                         .arg(Database::quote(t.name), sets.join(QStringLiteral(", ")),
                                              Database::quote(t.keyField)),
                                     params);
        return q.numRowsAffected();
    };

    if (runUpdate(expectedVersion) == 1) {
        out.written = true;
        out.newVersion = expectedVersion + 1;
        runAfter(change);
        return out;
    }

    // Someone committed this row since it was read: merge what only they changed.
    std::vector<Value> theirs;
    qint64 theirVersion = 0;
    bool theirDeleted = false;
    Conflict conflict;
    conflict.table = t.name;
    conflict.alias = change.alias;
    conflict.id = change.id;
    if (!readRow(t, change.id, theirs, theirVersion, theirDeleted)) {
        conflict.rowGone = true;
        conflicts_.push_back(conflict);
        return out;
    }
    const bool wasDeleted = change.kind == RowChangeKind::Restored;  // the mark as I read it
    if (!options_.overwrite) {
        if (theirDeleted != wasDeleted && !(markChanged && theirDeleted == markDeleted))
            conflict.rowGone = theirDeleted;
        for (int i : changed) {
            const Value& th = theirs[std::size_t(i)];
            if (!(th == change.oldValues[std::size_t(i)]) && !(th == change.newValues[std::size_t(i)]))
                conflict.fields.push_back({t.fields[std::size_t(i)].name, change.oldValues[std::size_t(i)],
                                           change.newValues[std::size_t(i)], th});
        }
        if (conflict.rowGone || !conflict.fields.empty()) {
            conflicts_.push_back(conflict);
            return out;
        }
    }
    if (runUpdate(theirVersion) != 1) {
        conflict.fields.clear();
        conflicts_.push_back(conflict);  // changed again in between: report, never force
        return out;
    }
    out.written = true;
    out.newVersion = theirVersion + 1;
    out.merged = theirs;
    for (int i : changed)
        out.merged[std::size_t(i)] = change.newValues[std::size_t(i)];
    // The hooks see the row as it was before this write: their values where I kept mine.
    for (int i = 0; i < n; ++i)
        change.oldValues[std::size_t(i)] = theirs[std::size_t(i)];
    for (int i = 0; i < n; ++i)
        if (std::find(changed.begin(), changed.end(), i) == changed.end())
            change.newValues[std::size_t(i)] = theirs[std::size_t(i)];
    runAfter(change);
    return out;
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
                const CursorRow& r = cursor->rowAt(row);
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
                    change.oldValues = r.originalValues();
                }
                change.newValues = r.values;
                Outcome o = write(change, r.rowVersion);
                if (o.written) {
                    ++result.written;
                    done.push_back({cursor, row, o.merged.empty() ? change.newValues : o.merged, o.newVersion});
                } else if (conflicts_.empty()) {
                    done.push_back({cursor, row, change.newValues, r.rowVersion});
                }
            }
        }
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
        CursorRow row;     // as before the commit, values aside
    };
    std::vector<Before> before;
    for (Done& d : done) {
        CursorRow& r = d.cursor->rowAt(d.row);
        if (nested) {
            Before b{d.cursor, d.cursor->alias(), 0, {}};
            b.row.original = r.originalValues();
            b.row.states = r.allStates();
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
                    std::vector<Value> values = r.values;
                    r.original = b.row.original;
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

std::vector<Value> CommitRunner::valuesFromMap(const TableMeta& t, const QVariantMap& map,
                                               std::vector<Value> base, std::vector<FieldState>* states) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        const FieldMeta* f = t.field(it.key());
        if (!f)
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("Das Feld %1 gibt es in %2 nicht.").arg(it.key(), t.name));
        const int i = int(f - t.fields.data());
        base[std::size_t(i)] = conformToField(*f, fromVariant(it.value()));
        if (states)
            (*states)[std::size_t(i)] = FieldState::Changed;
    }
    return base;
}

qint64 CommitRunner::insertRow(const QString& table, const QVariantMap& values) {
    if (depth_ >= kMaxHookDepth)
        throw DbError(DbErrorKind::Other, QStringLiteral("Zu tief geschachtelte Schreibvorgänge (%1).").arg(table));
    const TableMeta& t = session_.tableMeta(table);
    std::vector<Value> empties;
    for (const FieldMeta& f : t.fields)
        empties.push_back(Value::empty(f.type));
    RowChange change;
    change.table = &t;
    change.kind = RowChangeKind::Inserted;
    change.alias = t.name;
    change.buffered = false;
    change.depth = depth_ + 1;
    change.deletionState = FieldState::Appended;
    change.fieldStates.assign(t.fields.size(), FieldState::Appended);
    change.oldValues = empties;
    change.newValues = valuesFromMap(t, values, empties, &change.fieldStates);
    for (auto& s : change.fieldStates)
        if (s == FieldState::Changed)
            s = FieldState::AppendedChanged;
    const int key = t.keyField.isEmpty() ? -1 : change.fieldIndex(t.keyField);
    if (key >= 0) {
        if (change.newValues[std::size_t(key)].toInt() == 0)
            change.newValues[std::size_t(key)] = Value(session_.database().nextId(t.name, t.keyField));
        change.fieldStates[std::size_t(key)] = FieldState::AppendedChanged;
        change.id = change.newValues[std::size_t(key)].toInt();
    }
    CommitRunner nested(session_, options_, depth_ + 1);
    nested.write(change, 0);
    return change.id;
}

bool CommitRunner::updateRow(const QString& table, qint64 id, const QVariantMap& values) {
    if (depth_ >= kMaxHookDepth)
        throw DbError(DbErrorKind::Other, QStringLiteral("Zu tief geschachtelte Schreibvorgänge (%1).").arg(table));
    const TableMeta& t = session_.tableMeta(table);
    RowChange change;
    qint64 version = 0;
    bool deleted = false;
    if (!readRow(t, id, change.oldValues, version, deleted) || deleted)
        return false;
    change.table = &t;
    change.kind = RowChangeKind::Updated;
    change.alias = t.name;
    change.id = id;
    change.buffered = false;
    change.depth = depth_ + 1;
    change.fieldStates.assign(t.fields.size(), FieldState::Unchanged);
    change.newValues = valuesFromMap(t, values, change.oldValues, &change.fieldStates);
    CommitRunner nested(session_, options_, depth_ + 1);
    nested.write(change, version);
    if (!nested.conflicts_.empty())
        throw DbError(DbErrorKind::Conflict,
                      QStringLiteral("Tabelle %1, Datensatz %2 wurde gleichzeitig geändert.").arg(t.name).arg(id));
    return true;
}

int CommitRunner::writeWhere(const QString& table, const QVariantMap* values, RowChangeKind kind,
                             const QString& where, const QVariantList& params) {
    const TableMeta& t = session_.tableMeta(table);
    if (t.keyField.isEmpty())
        throw DbError(DbErrorKind::Other, QStringLiteral("Die Tabelle %1 hat keinen Schlüssel.").arg(t.name));
    Database& db = session_.database();
    Transaction tx(db, Database::TxMode::Immediate);
    const bool wantDeleted = kind == RowChangeKind::Restored;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"row_deleted\" = %3")
                      .arg(columnList(t), Database::quote(t.name),
                           wantDeleted ? db.trueLiteral() : db.falseLiteral());
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(where);
    sql += QStringLiteral(" ORDER BY ") + Database::quote(t.keyField);
    if (db.engine() == Engine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    struct Selected {
        std::vector<Value> values;
        qint64 version;
    };
    std::vector<Selected> rows;
    {
        QSqlQuery q = db.exec(sql, params);
        const int n = int(t.fields.size());
        while (q.next()) {
            Selected s;
            for (int i = 0; i < n; ++i)
                s.values.push_back(fromStorage(t.fields[std::size_t(i)], q.value(i)));
            s.version = q.value(n).toLongLong();
            rows.push_back(std::move(s));
        }
    }
    const int key = int(t.field(t.keyField) - t.fields.data());
    int written = 0;
    for (Selected& s : rows) {
        RowChange change;
        change.table = &t;
        change.kind = kind;
        change.alias = t.name;
        change.id = s.values[std::size_t(key)].toInt();
        change.buffered = false;
        change.depth = depth_;
        change.deletionState = kind == RowChangeKind::Updated ? FieldState::Unchanged : FieldState::Changed;
        change.fieldStates.assign(t.fields.size(), FieldState::Unchanged);
        change.oldValues = s.values;
        change.newValues = values ? valuesFromMap(t, *values, s.values, &change.fieldStates) : s.values;
        if (write(change, s.version).written)
            ++written;
        if (!conflicts_.empty())
            throw DbError(DbErrorKind::Conflict, CommitResult{false, 0, conflicts_, {}}.conflictText());
    }
    tx.commit();
    return written;
}

}  // namespace mivo::db
