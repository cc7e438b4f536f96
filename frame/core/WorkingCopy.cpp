/*
 * Keeps a local SQLite copy of selected tenant tables, so that reads need not go to the tenant
 * database. A table is copied whole whenever its change state in the tenant differs from the one
 * noted at the last copy; readFrom makes that check when the last one is old enough and otherwise
 * answers from the copy at once. Edits made on a cursor over the copy do not stay there: write
 * replays them on the tenant's rows, commits them and then refreshes the copy. Tables that are not
 * served are read straight from the tenant.
 */
#include "frame/core/WorkingCopy.h"

#include "frame/errors/UserError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace mivo::frame {

namespace {

// Holds one row for each copied table with the tenant's state at the time of copying; refresh
// compares against it, also across program starts.
const QString kStateTable = QStringLiteral("kopie_stand");

// Hashes name, type, width and decimals of the fields in their order. Widening a field from 10 to
// 20 or moving it changes the hash, and the table is copied anew even if no row changed.
QString layoutOf(const db::TableMeta& table) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const db::FieldMeta& f : table.fields)
        hash.addData(QStringLiteral("%1 %2 %3 %4;").arg(f.name).arg(int(f.type)).arg(f.width).arg(f.decimals).toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

db::FieldMeta bookkeeping(const char* name, db::FieldType type) {
    db::FieldMeta f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    return f;
}

// The columns a copy holds: the layout's fields, the key first when the layout lacks it, and
// the row's version and deletion mark.
std::vector<db::FieldMeta> copiedColumns(const db::TableMeta& table) {
    std::vector<db::FieldMeta> columns = table.fields;
    // The key has to be in the copy, because write finds the tenant's row by it.
    if (!table.field(table.keyField)) {
        db::FieldMeta key = bookkeeping("", db::FieldType::Integer);
        key.name = table.keyField;
        columns.insert(columns.begin(), key);
    }
    columns.push_back(bookkeeping("row_version", db::FieldType::Integer));
    columns.push_back(bookkeeping("row_deleted", db::FieldType::Logical));
    return columns;
}

QString columnList(const std::vector<db::FieldMeta>& columns) {
    QStringList names;
    for (const db::FieldMeta& f : columns)
        names << db::Database::quote(f.name);
    return names.join(QStringLiteral(", "));
}

}  // namespace

// Recognises changes by three numbers instead of comparing rows. With keys 1, 2, 7 and versions 1,
// 1, 3 the state is 3 rows, highest key 7, versions 5; an update that raises one version gives 6,
// a removed row lowers the count. This relies on writers raising `row_version`. An empty table
// gives 0, 0, 0, as COALESCE replaces the NULL of MAX and SUM.
TableChangeState tableChangeState(db::Database& database, const db::TableMeta& table) {
    const QString sql = QStringLiteral("SELECT COUNT(*), COALESCE(MAX(%1), 0), COALESCE(SUM(\"row_version\"), 0) FROM %2")
                            .arg(db::Database::quote(table.keyField), db::Database::quote(table.name));
    QSqlQuery q = database.exec(sql);
    TableChangeState state;
    if (q.next()) {
        state.rows = q.value(0).toLongLong();
        state.highestKey = q.value(1).toLongLong();
        state.versions = q.value(2).toLongLong();
    }
    state.layout = layoutOf(table);
    return state;
}

// The constructor drops these names, so they are read from the tenant on each access. The list
// must be kept in lower case, since the name is lowered before the lookup.
bool neverCopied(const QString& table) {
    static const QSet<QString> shared = {
        QStringLiteral("sperren"),   QStringLiteral("useronline"),      QStringLiteral("histuser"),
        QStringLiteral("loesch"),    QStringLiteral("loeschprotokoll"), QStringLiteral("ws"),
        QStringLiteral("ntabelle"),  QStringLiteral("nummern"),         QStringLiteral("schluesselmarke"),
    };
    return shared.contains(table.toLower());
}

// Keeps only tables that the catalog knows, that have a key field and that may be copied; others
// are left out silently and simply read from the tenant. The catalog's spelling is stored, not the
// caller's. Without a catalog nothing is served.
WorkingCopy::WorkingCopy(db::Database& tenant, QString file, QStringList tables)
    : tenant_(tenant), file_(std::move(file)) {
    for (const QString& table : tables) {
        const db::TableMeta* m = tenant_.catalog() ? tenant_.catalog()->table(table) : nullptr;
        if (m && !m->keyField.isEmpty() && !neverCopied(m->name))
            tables_ << m->name;
    }
    openLocal();
}

WorkingCopy::~WorkingCopy() = default;

void WorkingCopy::openLocal() {
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(file_).absolutePath());
    const auto create = [this] {
        local_ = db::Database::open(db::ConnectionInfo::sqlite(file_));
        local_->setCatalog(tenant_.catalog());
        local_->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"tbl\" TEXT NOT NULL PRIMARY KEY, \"rows\" INTEGER NOT "
                                    "NULL, \"highest\" INTEGER NOT NULL, \"versions\" INTEGER NOT NULL, \"layout\" TEXT "
                                    "NOT NULL)")
                         .arg(db::Database::quote(kStateTable)));
    };
    try {
        create();
    } catch (const db::DbError& e) {
        // Only damage justifies deleting the file. Other errors, such as a locked or unreachable
        // file, go to the caller and leave the copy alone.
        if (e.kind() != db::DbErrorKind::Corrupt && e.kind() != db::DbErrorKind::NotADatabase)
            throw;
        // The copy is only a cache of the tenant: a damaged one is made anew.
        local_.reset();
        // The log files go as well, since SQLite would apply an old one to the new file. The
        // connection was released just before because Windows does not delete open files. If the
        // second attempt fails too, its exception reaches the caller.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(file_ + suffix);
        create();
    }
}

// The name is lowered for the lookup, so a table is found only if the catalog spells it in lower
// case.
bool WorkingCopy::serves(const QString& table) const { return tables_.contains(table.toLower()); }

const db::TableMeta& WorkingCopy::meta(const QString& table) const {
    const db::TableMeta* m = tenant_.catalog() ? tenant_.catalog()->table(table) : nullptr;
    if (!m)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Tabelle %1 ist unbekannt.").arg(table));
    return *m;
}

std::optional<TableChangeState> WorkingCopy::storedState(const QString& table) {
    QSqlQuery q = local_->exec(QStringLiteral("SELECT \"rows\", \"highest\", \"versions\", \"layout\" FROM %1 WHERE \"tbl\" = ?")
                                   .arg(db::Database::quote(kStateTable)),
                               {table});
    // A state without its table counts as no copy, so refresh makes the table again instead of
    // trusting the entry.
    if (!q.next() || !local_->tableExists(table))
        return std::nullopt;
    return TableChangeState{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toString()};
}

int WorkingCopy::refreshAll() {
    int copied = 0;
    // Loops over a copy of the list because the handler removes failed tables from `tables_`. From
    // then on serves() denies such a table and readFrom leads to the tenant for the rest of this
    // object's life.
    for (const QString& table : QStringList(tables_)) {
        try {
            copied += refresh(table) ? 1 : 0;
        } catch (const std::exception&) {
            // Without its copy the table is read from the tenant; the other tables go on.
            tables_.removeAll(table);
            reportError(QStringLiteral("Die Tabelle %1 konnte nicht in die lokale Kopie übernommen werden; sie wird "
                                       "weiter aus der Datenbank des Mandanten gelesen.")
                            .arg(table),
                        std::current_exception(), QStringLiteral("lokale_db"), QStringLiteral("Lokale Kopie"));
        }
    }
    return copied;
}

bool WorkingCopy::refresh(const QString& name) {
    const db::TableMeta& table = meta(name);
    // Every check restarts the waiting time of readFrom, even one that finds nothing to copy.
    checked_.insert(table.name, now());
    // The state is read before the rows: a change committed in between makes the copy newer
    // than its state, so the next check copies once more, never too rarely.
    const TableChangeState state = tableChangeState(tenant_, table);
    // A table not copied yet has no stored state; an empty optional never equals a state, so it is
    // copied.
    if (storedState(table.name) == state)
        return false;
    copyTable(table, state);
    return true;
}

void WorkingCopy::copyTable(const db::TableMeta& table, const TableChangeState& state) {
    if (status_)
        status_(QStringLiteral("Kopiere Datei %1").arg(table.name));
    const std::vector<db::FieldMeta> columns = copiedColumns(table);
    // The same list names the columns of the SELECT and of the INSERT, so value i of a row always
    // meets column i.
    const QString names = columnList(columns);
    // One transaction: a second instance of this workstation reads the old copy or the new.
    db::Transaction tx(*local_, db::Database::TxMode::Immediate);
    // The table is dropped, not emptied, so that a changed layout takes effect.
    local_->exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(db::Database::quote(table.name)));
    db::createTableFromMeta(*local_, table);
    QSqlQuery rows = tenant_.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                      .arg(names, db::Database::quote(table.name), db::Database::quote(table.keyField)));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(db::Database::quote(table.name), names, db::placeholders(qsizetype(columns.size())));
    while (rows.next()) {
        QVariantList values;
        // Each value is read into the program's form and written in that of the local engine,
        // because the tenant may be PostgreSQL while the copy is SQLite.
        for (int i = 0; i < int(columns.size()); ++i)
            values << db::toStorage(local_->engine(), columns[std::size_t(i)],
                                    db::fromStorage(columns[std::size_t(i)], rows.value(i)));
        local_->execCached(insert, values);
    }
    // The state is written in the same transaction as the rows, so neither can become visible
    // without the other. The table name is the primary key: the first copy inserts the entry,
    // later ones overwrite it.
    local_->exec(QStringLiteral("INSERT INTO %1 (\"tbl\", \"rows\", \"highest\", \"versions\", \"layout\") VALUES (?, ?, ?, ?, ?) "
                                "ON CONFLICT (\"tbl\") DO UPDATE SET \"rows\" = excluded.\"rows\", \"highest\" = "
                                "excluded.\"highest\", \"versions\" = excluded.\"versions\", \"layout\" = excluded.\"layout\"")
                     .arg(db::Database::quote(kStateTable)),
                 {table.name, state.rows, state.highestKey, state.versions, state.layout});
    tx.commit();
}

db::Database& WorkingCopy::readFrom(const QString& table) {
    if (!serves(table))
        return tenant_;
    const QString name = table.toLower();
    const auto last = checked_.constFind(name);
    // If `refreshSeconds_` were 10, a read 9 seconds after the last check would use the copy as it
    // is, and one after 10 seconds would check first. A table never checked by this object is
    // checked at once, even when the file already holds a copy.
    if (last == checked_.constEnd() || last->secsTo(now()) >= refreshSeconds_)
        refresh(name);
    return *local_;
}

// Brings the edits of a cursor over the copy into the tenant: it fetches the affected rows,
// repeats the changes on them and commits them together. The copy is not written directly. On
// failure `fromCopy` keeps its edits, so the caller can show the conflicts or try again.
db::CommitResult WorkingCopy::write(db::Cursor& fromCopy, const db::CommitOptions& options) {
    const db::TableMeta* table = fromCopy.table();
    if (!table || !serves(table->name))
        throw db::DbError(db::DbErrorKind::Other,
                          QStringLiteral("Nur Tabellen der lokalen Kopie können über sie geschrieben werden."));
    const std::vector<int> rows = fromCopy.modifiedRows();
    if (rows.empty())
        return {};
    QVariantList keys;
    QStringList marks;
    for (int row : rows) {
        const db::CursorRow& r = fromCopy.rowAt(row);
        // Appended rows have no counterpart in the tenant yet and are left out of the query.
        if (!r.appended) {
            keys << fromCopy.value(row, fromCopy.fieldIndex(table->keyField)).toInt();
            marks << QStringLiteral("?");
        }
    }
    db::DataSession session(tenant_);
    db::OpenSpec spec;
    // With appended rows only, the key list would be empty and "IN ()" is no valid SQL in
    // PostgreSQL; "1 = 0" opens the table without rows, ready for append().
    spec.where = marks.isEmpty() ? QStringLiteral("1 = 0")
                                 : QStringLiteral("%1 IN (%2)").arg(db::Database::quote(table->keyField), marks.join(QStringLiteral(", ")));
    spec.params = keys;
    // Rows marked as deleted must be visible, or a row to be recalled could not be located below.
    // The scope object has to stay alive through the loop.
    const db::DataSession::ShowDeletedScope deleted = session.showDeleted();
    db::Cursor& target = session.openTable(table->name, QStringLiteral("kopie_") + table->name, spec);
    const int keyIndex = fromCopy.fieldIndex(table->keyField);
    for (int row : rows) {
        const db::CursorRow& source = fromCopy.rowAt(row);
        if (source.appended) {
            // Appended and deleted again before saving: the tenant never knew the row, so there is
            // nothing to write.
            if (source.deleted)
                continue;
            target.append();  // the key comes from the tenant
            for (int f = 0; f < fromCopy.fieldCount(); ++f)
                if (f != keyIndex && source.state(f) != db::FieldState::Unchanged)
                    target.setValue(fromCopy.fields()[std::size_t(f)].name, source.values[std::size_t(f)]);
            continue;
        }
        const qint64 id = fromCopy.value(row, keyIndex).toInt();
        if (!target.locateById(id)) {
            // The row no longer exists in the tenant. Returning here, before the commit, means
            // that the changes of the other rows are not committed either.
            db::CommitResult gone;
            gone.ok = false;
            gone.errorKind = db::DbErrorKind::Conflict;
            db::Conflict conflict;
            conflict.table = table->name;
            conflict.alias = fromCopy.alias();
            conflict.id = id;
            conflict.rowGone = true;
            gone.conflicts.push_back(conflict);
            gone.error = gone.conflictText();
            return gone;
        }
        // The tenant's row is written as an update of the version the copy read: a newer row
        // there merges the fields nobody else changed and reports the others as conflicts.
        db::CursorRow& basis = target.rowAt(target.position());
        // The basis must be in place before the setValue calls, so that they are measured against
        // what the copy had read. Say the copy read version 4 and the tenant is at 5: the row goes
        // into the commit with 4, which lets the newer change be noticed.
        basis.values = source.originalValues();
        basis.original.clear();
        basis.states.clear();
        basis.deleted = source.originalDeleted;
        basis.originalDeleted = source.originalDeleted;
        basis.rowVersion = source.rowVersion;
        for (int f = 0; f < fromCopy.fieldCount(); ++f)
            if (f != keyIndex && source.state(f) != db::FieldState::Unchanged)
                target.setValue(fromCopy.fields()[std::size_t(f)].name, source.values[std::size_t(f)]);
        // Only a difference from the original mark is repeated; a row that was deleted before and
        // still is needs no call.
        if (source.deleted && !source.originalDeleted)
            target.markDeleted();
        else if (!source.deleted && source.originalDeleted)
            target.recall();
    }
    db::CommitResult result = session.commit(target, db::CommitScope::AllRows, options);
    if (result.ok) {
        // The edits now live in the tenant, so the cursor drops its own, and they cannot be
        // written a second time. The refresh then fetches the committed rows without waiting for
        // the interval of readFrom.
        fromCopy.revert();
        refresh(table->name);
    }
    return result;
}

}  // namespace mivo::frame
