/*
 * Brings one table of a tenant to its registry layout in two phases. structure() creates the
 * table, or repairs, extends and alters it, then settles indexes and default rows and notes in the
 * migration journal what has to run. migrations() runs the waiting migrations, also those left
 * over from an earlier run, and drops removed fields last. Both engines share this flow but part
 * where a column has to change: PostgreSQL alters it in place, while SQLite gets a new table
 * through rebuild(). The column list is read once and kept until exec() marks it stale.
 */
#include "schema/TableStep.h"

#include "platform/db/SqlText.h"
#include "platform/db/TableDdl.h"
#include "schema/Ddl.h"
#include "schema/DuplicateRows.h"
#include "schema/Migration.h"
#include "schema/SchemaStamp.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <stdexcept>

namespace mivo::schema {

using db::Database;
using db::Engine;
using db::FieldType;

namespace {

QString q(const QString& id) { return Database::quote(id); }

// Writes a literal for statements that take no bound parameters, such as COMMENT ON. Quotes are
// doubled: it's becomes 'it''s'.
QString sqlText(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Every table is expected to carry these two columns beside its registry fields. They are not in
// t_.fields, so the code below handles them by name.
const QString kRowVersion = QStringLiteral("row_version");
const QString kRowDeleted = QStringLiteral("row_deleted");

// The deletion mark of an older table as this engine's logical value; older tables may hold
// it as an integer.
QString deletedMark(Engine e) {
    // A NULL mark means not deleted on both engines. The cast to text on PostgreSQL lets one
    // expression read an integer 1 ('1') and a boolean true ('true').
    return e == Engine::SQLite ? QStringLiteral("(COALESCE(\"row_deleted\", 0) <> 0)")
                               : QStringLiteral("COALESCE(\"row_deleted\"::text IN ('1', 'true'), false)");
}

[[noreturn]] void refuse(const QString& message) { throw std::runtime_error(message.toStdString()); }

}  // namespace

// The counterpart of programValue(): takes a value as the program has it and returns what is bound
// for the engine. An invalid QVariant passes through unchanged.
QVariant storageValue(Engine engine, FieldType type, const QVariant& value) {
    if (!value.isValid())
        return value;
    if (engine == Engine::SQLite) {
        switch (type) {
        case FieldType::Logical:
            return value.toBool() ? 1 : 0;
        case FieldType::Date:
            // Only real date values are formatted. Text is taken to be in the stored form already
            // and goes through as it is.
            if (value.userType() == QMetaType::QDate || value.userType() == QMetaType::QDateTime)
                return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            break;
        case FieldType::DateTime:
            if (value.userType() == QMetaType::QDateTime)
                return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (value.userType() == QMetaType::QDate)
                return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
            break;
        default:
            break;
        }
    } else if (type == FieldType::DateTime && value.userType() == QMetaType::QDate) {
        // The one conversion outside SQLite: a plain date for a date-time field becomes midnight
        // of that day.
        return QDateTime(value.toDate(), QTime(0, 0));
    }
    return value;
}

TableStep::TableStep(Database& db, const TableSpec& table, QString programVersion,
                     std::function<void(const QString&)> progress)
    : db_(db), t_(table), programVersion_(std::move(programVersion)), progress_(std::move(progress)) {}

void TableStep::say(const QString& text) {
    // The callback is optional, and calling an empty std::function would throw.
    if (progress_)
        progress_(text);
}

// The step's own changes to the table go through here, so that they are counted and the cached
// column list is read anew. Statements sent straight to db_ do neither; a migration that does so
// needs columnsValid_ reset after it.
void TableStep::exec(const QString& sql, const QVariantList& params) {
    db_.exec(sql, params);
    ++statements_;
    columnsValid_ = false;
}

// Returns the cache itself, which a later call may refill once a statement has run. Callers that
// go on changing the table therefore work on a copy.
const std::vector<ColumnInfo>& TableStep::columns() {
    if (!columnsValid_) {
        columns_ = tableColumns(db_, t_.name);
        columnsValid_ = true;
    }
    return columns_;
}

// Tells from the registry alone whether migrations() could have work; it does not ask the journal,
// so it stays true after all migrations have run. PreStep is left out because structure() runs
// those.
bool TableStep::hasSecondPhase(const TableSpec& table) {
    for (const MigrationSpec& m : table.migrations)
        if (m.trigger != Trigger::PreStep)
            return true;
    for (const FieldSpec& f : table.fields)
        if (f.remove)
            return true;
    return false;
}

void TableStep::structure() {
    for (const MigrationSpec& m : t_.migrations)
        if (m.trigger == Trigger::PreStep) {
            // Runs before the first look at the columns, because such a migration may itself
            // create or change the table. The cache is dropped after each one for the same reason.
            runMigration(m);
            columnsValid_ = false;
        }
    // No columns means no table. create() does its own indexes, default rows and journal entries,
    // so nothing below applies; OnAdd migrations are not marked, as a new table has no older rows
    // to fill.
    if (columns().empty()) {
        create();
        return;
    }
    // Has to come before addMissingColumns(), which would add a missing key field like any other
    // column instead of making it the primary key with numbers for the rows.
    if (keyNeedsRepair(columns())) {
        say(QStringLiteral("Schlüssel ergänzen: ") + t_.name);
        const std::vector<ColumnInfo> old = columns();
        rebuild(old, true);
    }
    addMissingColumns(std::vector<ColumnInfo>(columns()));
    // Only fields added in this very step count. The journal entry outlives the step, so
    // migrations() can still fill the field in a later run, when added_ no longer knows of it.
    for (const MigrationSpec& m : t_.migrations)
        if (m.trigger == Trigger::OnAdd && added_.contains(m.field) && !stamp::migrationDone(db_, m.id))
            stamp::markMigrationPending(db_, m.id, programVersion_);
    // Passed on by reference: after a rebuild both calls replace it with the new table's columns.
    // Indexes come after them, since a rebuild drops the old table together with its indexes, and
    // default rows come last, into the finished layout.
    std::vector<ColumnInfo> current = columns();
    alterChangedColumns(current);
    setDeclaredDefaults(current);
    reconcileIndexes(false);
    seed(false);
}

void TableStep::create() {
    say(QStringLiteral("Erstelle Tabelle: ") + t_.name);
    exec(ddl::createTable(db_.engine(), t_));
    reconcileIndexes(false);
    seed(true);
    // Marked only after the table and its default rows are there. A migration that the journal
    // already calls done, from an earlier table of this name for instance, is not run again.
    for (const MigrationSpec& m : t_.migrations)
        if (m.trigger == Trigger::OnCreate && !stamp::migrationDone(db_, m.id))
            stamp::markMigrationPending(db_, m.id, programVersion_);
}

// True for a seed migration that is the sole source of rows for an empty table. Such a migration
// is steered by the row count and not by the journal, so seed() and migrations() must agree on
// this condition.
bool TableStep::fillsEmptyTable(const QString& migrationId) const {
    for (const SeedSpec& s : t_.seeds)
        if (s.migration == migrationId)
            return s.policy == SeedPolicy::OnEmpty && s.rows.empty();
    return false;
}

void TableStep::migrations() {
    for (const MigrationSpec& m : t_.migrations) {
        switch (m.trigger) {
        case Trigger::OnSeed:
            if (fillsEmptyTable(m.id)) {
                // Deleted rows count too, so a table whose rows are all marked deleted is not
                // filled again. If the migration inserts nothing, the table stays empty and the
                // next run tries once more.
                if (db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(t_.name))).toLongLong() != 0)
                    continue;
                MigrationContext ctx{db_, t_.name, {}};
                m.fn(ctx);
                continue;
            }
            // Other seed migrations go by the journal like the two triggers below: seed() marked
            // them pending when their seed applied.
            [[fallthrough]];
        case Trigger::OnCreate:
        case Trigger::OnAdd:
            if (!stamp::migrationPending(db_, m.id))
                continue;
            break;
        case Trigger::Once:
            // Needs no pending entry: it runs unless the journal calls it done, on a table created
            // just now as well.
            if (stamp::migrationDone(db_, m.id))
                continue;
            break;
        case Trigger::EveryRun:
            break;
        case Trigger::PreStep:
            continue;
        }
        if (m.trigger == Trigger::OnAdd)
            say(QStringLiteral("Fülle Feld: ") + m.field);
        runMigration(m);
        columnsValid_ = false;  // migrations may change the table
    }
    // Last on purpose: until here the migrations can still read a removed field, for example to
    // move its values into a new one.
    dropRemovedColumns(std::vector<ColumnInfo>(columns()));
}

bool TableStep::keyNeedsRepair(const std::vector<ColumnInfo>& columns) const {
    if (t_.keyField.isEmpty())
        return false;
    const ColumnInfo* key = findColumn(columns, t_.keyField);
    // Covers a key column that is missing and one that exists without being the primary key. A
    // table without a key field never needs this.
    return !key || !key->primaryKey;
}

// Rebuilds the table in the registry's layout, keeping every row and every column it has.
// With renumberKeys, rows keep a positive key that no earlier row took; the others get the
// next numbers after the highest key, live rows first, each group in table order.
void TableStep::rebuild(const std::vector<ColumnInfo>& columns, bool renumberKeys) {
    // The new table is built beside the old one under a name such as orders__rebuild, filled, and
    // renamed after the old one is dropped. The old table's indexes go with it, so
    // reconcileIndexes() has to follow.
    const Engine e = db_.engine();
    const QString tmp = t_.name + QStringLiteral("__rebuild");
    // Left over from a rebuild that did not finish; the real table still holds the rows.
    if (db_.tableExists(tmp))
        exec(QStringLiteral("DROP TABLE %1").arg(q(tmp)));
    TableSpec layout = t_;
    layout.name = tmp;
    layout.fields.clear();
    // Fields the table lacks are left out, so that addMissingColumns() adds them afterwards and
    // records them in added_; otherwise their OnAdd migrations would not be marked. Removed fields
    // that still have a column stay in, as a migration may need them.
    for (const FieldSpec& f : t_.fields)
        if (f.meta.name == t_.keyField || findColumn(columns, f.meta.name))
            layout.fields.push_back(f);
    exec(ddl::createTable(e, layout));
    // Filled in step: each target column has its source expression at the same position in the
    // other list.
    QStringList targetCols, sourceExprs;
    for (const ColumnInfo& c : columns) {
        // The key is not copied here, since its value is worked out row by row below and bound as
        // the first parameter.
        if (c.name == t_.keyField && renumberKeys)
            continue;
        const FieldSpec* f = t_.field(c.name);
        if (f && std::find_if(layout.fields.begin(), layout.fields.end(), [&](const FieldSpec& x) {
                                              return x.meta.name == c.name;
                                          }) != layout.fields.end()) {
            targetCols << q(c.name);
            // A NULL from the older table becomes the field's empty value, not its declared
            // default.
            sourceExprs << QStringLiteral("COALESCE(%1, %2)").arg(q(c.name), db::emptyDefaultLiteral(e, f->meta));
        } else if (c.name == kRowVersion || c.name == kRowDeleted) {
            targetCols << q(c.name);
            sourceExprs << (c.name == kRowVersion ? QStringLiteral("COALESCE(%1, 0)").arg(q(c.name)) : deletedMark(e));
        } else {
            // A column the registry does not know: kept as it is.
            QString def = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(q(tmp), q(c.name), c.type.isEmpty() ? QStringLiteral("TEXT") : c.type);
            // The default is already SQL text as read from the table, so it is appended without
            // quoting.
            if (!c.defaultValue.isEmpty())
                def += QStringLiteral(" DEFAULT ") + c.defaultValue;
            exec(def);
            targetCols << q(c.name);
            sourceExprs << q(c.name);
        }
    }
    // Gives the table order that decides which of two equal keys is kept: rowid on SQLite, the
    // row's physical place on PostgreSQL.
    const QString order = e == Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
    if (!renumberKeys) {
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY %5")
                 .arg(q(tmp), targetCols.join(QStringLiteral(", ")), sourceExprs.join(QStringLiteral(", ")), q(t_.name), order));
    } else {
        const bool hasKey = findColumn(columns, t_.keyField) != nullptr;
        const bool hasDeleted = findColumn(columns, kRowDeleted) != nullptr;
        // The key and the deletion mark come first, so the copied values start at position 2.
        // Without a key column each row reads 0 and is numbered; without a mark each row counts as
        // live. This only reads, so it bypasses exec().
        QSqlQuery rows = db_.exec(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %5")
                                      .arg(hasKey ? QStringLiteral("COALESCE(%1, 0)").arg(q(t_.keyField)) : QStringLiteral("0"),
                                           hasDeleted ? deletedMark(e) : db_.falseLiteral(),
                                           sourceExprs.join(QStringLiteral(", ")), q(t_.name), order));
        struct Row {
            qint64 key;
            bool deleted;
            QVariantList values;
        };
        std::vector<Row> all;
        // Starts at 0, so that a table without any positive key is numbered from 1.
        qint64 max = 0;
        while (rows.next()) {
            Row r{rows.value(0).toLongLong(), rows.value(1).toBool(), {}};
            for (int i = 0; i < sourceExprs.size(); ++i)
                r.values << rows.value(i + 2);
            max = std::max(max, r.key);
            all.push_back(std::move(r));
        }
        QSet<qint64> used;
        std::vector<Row*> pending;
        for (Row& r : all) {
            // The first row with a positive key keeps it. Zero, negative and repeated keys are set
            // to 0, which means "to be numbered" in the next loop.
            if (r.key > 0 && !used.contains(r.key))
                used.insert(r.key);
            else
                r.key = 0;
        }
        // Example: live 5, deleted 5, live 0, live 3, in this order. The highest key is 5; the
        // first 5 and the 3 stay, the live row with 0 gets 6, and then the deleted second 5 gets
        // 7.
        for (bool deletedPass : {false, true})
            for (Row& r : all)
                if (r.key == 0 && r.deleted == deletedPass)
                    r.key = ++max;
        const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                                   .arg(q(tmp), q(t_.keyField), targetCols.join(QStringLiteral(", ")), db::placeholders(sourceExprs.size() + 1));
        for (const Row& r : all) {
            QVariantList params{r.key};
            params << r.values;
            exec(insert, params);
        }
    }
    // Only now, with every row in the new table, is the old one dropped; the rename needs its name
    // to be free.
    exec(QStringLiteral("DROP TABLE %1").arg(q(t_.name)));
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(tmp), q(t_.name)));
    if (e == Engine::PostgreSQL) {
        // The key constraint keeps the temporary name; give it the usual one back.
        const QString con = db_.scalar(QStringLiteral("SELECT conname FROM pg_constraint c JOIN pg_class r ON r.oid = c.conrelid "
                                                      "JOIN pg_namespace n ON n.oid = r.relnamespace "
                                                      "WHERE n.nspname = current_schema() AND r.relname = ? AND c.contype = 'p'"),
                                           {t_.name})
                                .toString();
        // PostgreSQL keeps at most 63 bytes of a name, so the wanted name is cut before it is
        // compared.
        const QString wanted = (t_.name + QStringLiteral("_pkey")).left(63);
        if (!con.isEmpty() && con != wanted)
            exec(QStringLiteral("ALTER TABLE %1 RENAME CONSTRAINT %2 TO %3").arg(q(t_.name), q(con), q(wanted)));
    }
}

// Adds what an existing table lacks and leaves present columns alone, even if their type or
// default differs; the later steps see to those.
void TableStep::addMissingColumns(const std::vector<ColumnInfo>& columns) {
    const Engine e = db_.engine();
    for (const FieldSpec& f : t_.fields) {
        // A create-only field comes with a new table and is never added to an old one. Code that
        // uses such a field must cope with its absence, as reconcileIndexes() does.
        if (f.remove || f.createOnly || findColumn(columns, f.meta.name))
            continue;
        say(QStringLiteral("Ergänze Feld: ") + (f.meta.caption.isEmpty() ? f.meta.name : f.meta.caption));
        exec(ddl::addColumn(e, t_, f));
        // The declared default is for rows written from now on; the rows already there had no
        // such field and keep the empty value, as they would have without a default.
        if (ddl::hasDeclaredDefault(e, f))
            exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(q(t_.name), q(f.meta.name), db::emptyDefaultLiteral(e, f.meta)));
        // Read by structure() to mark the OnAdd migrations of this field.
        added_ << f.meta.name;
    }
    // Older tables may lack the engine's own columns. Rows already there start at version 0 and as
    // not deleted.
    if (!findColumn(columns, kRowVersion))
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN \"row_version\" %2 NOT NULL DEFAULT 0")
                 .arg(q(t_.name), e == Engine::PostgreSQL ? QStringLiteral("bigint") : QStringLiteral("INTEGER")));
    if (!findColumn(columns, kRowDeleted))
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN \"row_deleted\" %2 NOT NULL DEFAULT %3")
                 .arg(q(t_.name), e == Engine::PostgreSQL ? QStringLiteral("boolean") : QStringLiteral("INTEGER"),
                      db_.falseLiteral()));
}

// Counts the values that the field's new type could not hold unchanged; refuses the change
// when there are any, so that no update ever cuts or rounds stored data.
void TableStep::refuseDataLoss(const FieldSpec& f, const ColumnInfo& column) {
    // Each case writes a condition that is true for a value that does not fit. NULL makes the
    // comparisons NULL, so it is not counted.
    const bool pg = db_.engine() == Engine::PostgreSQL;
    const QString c = q(f.meta.name);
    QString where;
    switch (f.meta.type) {
    case FieldType::Character:
        where = pg ? QStringLiteral("char_length(%1::text) > %2") : QStringLiteral("length(%1) > %2");
        where = where.arg(c).arg(f.meta.width);
        break;
    case FieldType::Numeric:
    case FieldType::Integer: {
        if (column.type.startsWith(QLatin1String("varchar")) || column.type == QLatin1String("text"))
            break;  // a text column: the cast itself fails on odd values and fails the step
        const int decimals = f.meta.type == FieldType::Integer ? 0 : f.meta.decimals;
        // The digits before the decimal point set the limit: width 8 with 2 decimals gives 1 and
        // six zeros. 999999.99 passes, 1000000 is too large, and 1.005 is refused because rounding
        // to two places changes it.
        const QString limit = f.meta.type == FieldType::Integer
                                  ? QStringLiteral("2147483647")
                                  : QStringLiteral("1") + QString(f.meta.width - decimals, QLatin1Char('0'));
        where = pg ? QStringLiteral("abs(%1::numeric) >= %2 OR round(%1::numeric, %3) <> %1::numeric")
                   : QStringLiteral("abs(%1) >= %2 OR round(%1, %3) <> %1");
        // For integers the limit is itself a valid value, hence > in place of >=: 2147483647
        // passes and 2147483648 does not. With 0 decimals, 2.5 fails the rounding test.
        if (f.meta.type == FieldType::Integer)
            where = pg ? QStringLiteral("abs(%1::numeric) > %2 OR round(%1::numeric, %3) <> %1::numeric")
                       : QStringLiteral("abs(%1) > %2 OR round(%1, %3) <> %1");
        where = where.arg(c, limit).arg(decimals);
        break;
    }
    case FieldType::Date:
        // A time of day other than midnight would be lost. In SQLite's text the time starts at
        // character 12, so "2024-05-01 00:00:00" passes and "2024-05-01 14:30:00" is counted.
        if (column.type.startsWith(QLatin1String("timestamp")))
            where = QStringLiteral("%1 <> date_trunc('day', %1)").arg(c);
        else if (!pg)
            where = QStringLiteral("length(%1) > 10 AND substr(%1, 12) <> '00:00:00'").arg(c);
        break;
    default:
        break;
    }
    // No condition means that there is nothing to count for this change, for instance for a
    // logical field.
    if (where.isEmpty())
        return;
    const qint64 n = db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(q(t_.name), where)).toLongLong();
    if (n > 0)
        refuse(QStringLiteral("Feld %1 der Tabelle %2 wird nicht auf %3 geändert: %4 Werte passen nicht hinein")
                   .arg(f.meta.name, t_.name, db::columnType(db_.engine(), f.meta))
                   .arg(n));
}

void TableStep::alterChangedColumns(std::vector<ColumnInfo>& columns) {
    const Engine e = db_.engine();
    bool rebuildNeeded = false;
    for (const FieldSpec& f : t_.fields) {
        // Only fields flagged as changed are touched; a type that differs without the flag stays
        // as it is. The key is left to keyNeedsRepair().
        if (!f.change || f.remove || f.meta.name == t_.keyField)
            continue;
        const ColumnInfo* col = findColumn(columns, f.meta.name);
        if (!col)
            continue;
        const bool differs = col->type != ddl::reportedType(e, f);
        if (e == Engine::SQLite)
            refuseDataLoss(f, *col);  // SQLite keeps no width or decimals: check the data itself
        if (!differs)
            continue;
        if (e == Engine::PostgreSQL)
            refuseDataLoss(f, *col);
        say(QStringLiteral("Ändere Feld: ") + (f.meta.caption.isEmpty() ? f.meta.name : f.meta.caption));
        // PostgreSQL alters each column at once. SQLite has no such statement, so its changes are
        // collected and one rebuild covers them all.
        if (e == Engine::PostgreSQL)
            exec(ddl::alterColumnType(t_, f));
        else
            rebuildNeeded = true;
    }
    if (rebuildNeeded) {
        rebuild(columns, false);
        // Hands the new columns back to structure(), so that setDeclaredDefaults() compares the
        // defaults the rebuilt table has and not the old ones.
        columns = this->columns();
    }
}

// A column made before its field declared a default gets it, so that a row written past the
// program (an import, a report tool) gets it too. SQLite cannot change a default in place.
void TableStep::setDeclaredDefaults(std::vector<ColumnInfo>& columns) {
    // Stored rows keep their values: a default acts only on later inserts that leave the field
    // out, and the rebuild copies what is there.
    const Engine e = db_.engine();
    bool rebuildNeeded = false;
    for (const FieldSpec& f : t_.fields) {
        if (f.remove || f.meta.name == t_.keyField || !ddl::hasDeclaredDefault(e, f))
            continue;
        const ColumnInfo* col = findColumn(columns, f.meta.name);
        // A field without a column, such as a create-only one, is passed over, and so is a default
        // that already matches; this keeps SQLite from rebuilding the table on every run.
        if (!col || ddl::isDeclaredDefault(e, f, col->defaultValue))
            continue;
        if (e == Engine::PostgreSQL)
            exec(ddl::alterColumnDefault(e, t_, f));
        else
            rebuildNeeded = true;
    }
    if (rebuildNeeded) {
        rebuild(columns, false);
        columns = this->columns();
    }
}

// SQLite refuses to drop a column that an index uses. structure() has by then dropped the table's
// own indexes that are no longer declared.
void TableStep::dropRemovedColumns(const std::vector<ColumnInfo>& columns) {
    for (const FieldSpec& f : t_.fields) {
        if (!f.remove || !findColumn(columns, f.meta.name))
            continue;
        say(QStringLiteral("Entferne Feld: ") + f.meta.name);
        exec(ddl::dropColumn(t_, f.meta.name));
    }
}

// Compares the declared indexes with the present ones by name and creating statement, drops those
// that differ and creates those that lack. With dropOnly it stops after the dropping.
void TableStep::reconcileIndexes(bool dropOnly) {
    const Engine e = db_.engine();
    const QString prefix = t_.name + QStringLiteral("__");
    QHash<QString, QString> wanted;
    const std::vector<ColumnInfo> columns = this->columns();
    for (const IndexSpec& i : t_.indexes) {
        bool ready = true;  // an index on a create-only field the table never got is left out
        for (const IndexTerm& term : i.terms)
            ready = ready && (term.field.isEmpty() || findColumn(columns, term.field)) &&
                    (term.field2.isEmpty() || findColumn(columns, term.field2));
        // Leaves out an index that the engine does not use for this table; if it exists under the
        // table's prefix, it is dropped below.
        if (ready && ddl::indexUsed(e, t_, i))
            wanted.insert(ddl::indexName(t_.name, i.tag), ddl::createIndex(e, t_, i));
    }
    QSet<QString> present;
    for (const IndexInfo& ix : tableIndexes(db_, t_.name)) {
        // Only names that start with the table name and two underscores, such as orders__, belong
        // to the registry. Other indexes are left alone, whoever made them.
        if (!ix.name.startsWith(prefix)) {
            present.insert(ix.name);
            continue;
        }
        const auto it = wanted.constFind(ix.name);
        // The whole statement is compared as text, so a difference of a single blank drops the
        // index and has it created again below.
        if (it != wanted.constEnd() && it.value() == ix.definition) {
            present.insert(ix.name);
            continue;
        }
        exec(QStringLiteral("DROP INDEX %1").arg(q(ix.name)));
    }
    if (dropOnly)
        return;
    // Goes through the registry and not through wanted, because a QHash has no fixed order; the
    // indexes are created as declared.
    for (const IndexSpec& i : t_.indexes) {
        const QString name = ddl::indexName(t_.name, i.tag);
        if (present.contains(name) || !wanted.contains(name))
            continue;
        say(QStringLiteral("Erstelle Index: ") + i.expression);
        // Has to come before the CREATE, since a unique index cannot be built over duplicate rows.
        // What was done is shown as progress and also kept in notes_.
        for (const QString& line : settleDuplicates(db_, t_, i)) {
            say(line);
            notes_ << line;
        }
        exec(wanted.value(name));
        // Keeps the creating statement with the index, as PostgreSQL reports a definition in its
        // own wording and not in the text it was given.
        if (e == Engine::PostgreSQL)
            exec(QStringLiteral("COMMENT ON INDEX %1 IS %2").arg(q(name), sqlText(wanted.value(name))));
    }
}

void TableStep::insertRow(const std::vector<std::pair<QString, QVariant>>& row) {
    QStringList cols, marks;
    QVariantList params;
    bool hasKey = false;
    for (const auto& [field, value] : row) {
        const FieldSpec* f = t_.field(field);
        cols << q(field);
        marks << QStringLiteral("?");
        // A field the registry does not know is treated as text, which passes its value on
        // unconverted.
        params << storageValue(db_.engine(), f ? f->meta.type : FieldType::Character, value);
        hasKey = hasKey || field == t_.keyField;
    }
    // A row that names no key gets the next free number. Other fields left out take the column's
    // default.
    if (!t_.keyField.isEmpty() && !hasKey) {
        cols << q(t_.keyField);
        marks << QStringLiteral("?");
        params << db_.nextId(t_.name, t_.keyField);
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(q(t_.name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         params);
}

void TableStep::seed(bool created) {
    // Emptiness as the step found the table, before its own default rows (deleted rows count).
    int empty = created ? 1 : -1;
    const auto isEmpty = [&] {
        if (empty < 0)
            empty = db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(t_.name))).toLongLong() == 0 ? 1 : 0;
        return empty == 1;
    };
    for (const SeedSpec& s : t_.seeds) {
        bool apply = false;
        switch (s.policy) {
        case SeedPolicy::OnCreate:
        case SeedPolicy::FromData:
            // Both policies act only in the step that creates the table.
            apply = created;
            break;
        case SeedPolicy::OnEmpty:
            apply = isEmpty();
            break;
        case SeedPolicy::EnsureKeys:
            // Each row is checked by its key and inserted only if the key is absent. A row marked
            // deleted still counts as present, so a default row the user deleted does not come
            // back. The rows must name the key field, as the lookup has nothing else to go by.
            for (const auto& row : s.rows) {
                QVariant key;
                for (const auto& [field, value] : row)
                    if (field == t_.keyField)
                        key = value;
                if (!db_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(q(t_.name), q(t_.keyField)), {key}).isValid()) {
                    insertRow(row);
                    // The migration is wanted only when at least one row was really missing.
                    apply = !s.migration.isEmpty();
                }
            }
            break;
        }
        if (!apply)
            continue;
        // The rows of EnsureKeys were inserted above, one by one; inserting them again would
        // repeat their keys.
        if (s.policy != SeedPolicy::EnsureKeys)
            for (const auto& row : s.rows)
                insertRow(row);
        // A migration that alone fills an empty table runs with the migrations, while it is
        // still empty; it needs no journal entry.
        if (!s.migration.isEmpty() && !(s.policy == SeedPolicy::OnEmpty && s.rows.empty()))
            stamp::markMigrationPending(db_, s.migration, programVersion_);
    }
}

void TableStep::runMigration(const MigrationSpec& m) {
    // Without a function nothing runs and the journal is not touched.
    if (!m.fn)
        return;
    MigrationContext ctx{db_, t_.name, m.field};
    // Runs before the journal is written: if it throws, the entry stays as it was and the
    // migration is due again.
    m.fn(ctx);
    if (m.trigger == Trigger::OnSeed)
        stamp::forgetMigration(db_, m.id);  // the seed's condition may arise again
    else if (m.trigger != Trigger::EveryRun && m.trigger != Trigger::PreStep)
        stamp::markMigrationDone(db_, m.id, programVersion_);
}

}  // namespace mivo::schema
