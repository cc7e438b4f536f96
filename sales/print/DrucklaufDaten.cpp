/*
 * Reads the rows of a table or cursor for printing, as the session currently sees them: stored
 * records from the database overlaid with rows still buffered in the session's table cursors.
 * Conditions run as SQL against the stored rows and in memory against the buffered ones, and the
 * two results are joined into one row set. The column order of the table's metadata links the
 * SELECT list, the stored rows and the buffered rows, so values are matched by position.
 */
#include "sales/print/DrucklaufDaten.h"

#include "platform/db/ColumnReader.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::sales::print {

namespace {

// The order of these names is the order in which stored and buffered values are laid down.
QStringList spalten(const db::TableMeta& meta) {
    QStringList names;
    for (const db::FieldMeta& f : meta.fields)
        names << f.name;
    return names;
}

// Looks each name up in the cursor instead of trusting its field order. A name the cursor lacks
// yields an empty value, so the later values keep their positions.
std::vector<expr::Value> zeileVon(const db::Cursor& c, int row, const QStringList& names) {
    std::vector<expr::Value> values;
    values.reserve(std::size_t(names.size()));
    for (const QString& n : names) {
        const int f = c.fieldIndex(n);
        values.push_back(f >= 0 ? expr::Value::fromDb(c.value(row, f)) : expr::Value());
    }
    return values;
}

// Table cursors of the session over `table` that hold unsaved rows.
std::vector<db::Cursor*> gepufferte(db::DataSession& session, const QString& table) {
    std::vector<db::Cursor*> found;
    for (const QString& alias : session.aliases()) {
        db::Cursor* c = session.cursor(alias);
        if (c && c->kind() == db::CursorKind::Table && c->table() &&
            c->table()->name.compare(table, Qt::CaseInsensitive) == 0 && c->hasPendingChanges())
            found.push_back(c);
    }
    return found;
}

// The stored rows of the table meeting `where`, in key order, as a table cursor of the session
// would show them, read through one prepared statement (a list print reads them per record).
report::Rows gespeichert(db::DataSession& session, const db::TableMeta& meta, const QStringList& names, const QString& where,
                         const QVariantList& params) {
    db::Database& database = session.database();
    QStringList auswahl;
    for (const db::FieldMeta& f : meta.fields)
        auswahl << db::readColumn(database.engine(), f);
    // The caller's condition is put in brackets because it may contain OR, which would otherwise
    // bind more loosely than the AND before the deletion filter.
    QStringList bedingungen;
    if (!where.trimmed().isEmpty())
        bedingungen << QLatin1Char('(') + where + QLatin1Char(')');
    if (!session.deletedVisible())
        bedingungen << QStringLiteral("\"row_deleted\" = ") + database.falseLiteral();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(auswahl.join(QStringLiteral(", ")), db::Database::quote(meta.name));
    if (!bedingungen.isEmpty())
        sql += QStringLiteral(" WHERE ") + bedingungen.join(QStringLiteral(" AND "));
    if (!meta.keyField.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + db::Database::quote(meta.keyField);
    report::Rows rows(meta.name, names);
    database.read(sql, params, [&](QSqlQuery& q) {
        db::ColumnReader reader(meta.fields);
        std::vector<db::Value> werte;
        while (q.next()) {
            werte.clear();
            reader.read(q, werte);
            std::vector<expr::Value> zeile;
            zeile.reserve(werte.size());
            for (const db::Value& v : werte)
                zeile.push_back(expr::Value::fromDb(v));
            rows.addRow(std::move(zeile));
        }
    });
    return rows;
}

}  // namespace

bool hatGepufferte(db::DataSession& session, const QString& table) { return !gepufferte(session, table).empty(); }

// Only the requested name is lowered, so a column is found when the row set holds it in lower
// case. An unknown column or a row outside 0 to count-1 gives an empty value.
expr::Value feld(const report::Rows& rows, int r, const QString& name) {
    const int c = rows.columns().indexOf(name.toLower());
    if (c < 0 || r < 0 || r >= rows.count())
        return {};
    return rows.row(r)[std::size_t(c)];
}

// Takes the cursor's own fields as columns and leaves out rows that are not visible in it.
report::Rows cursorZeilen(const db::Cursor& cursor, const QString& alias) {
    QStringList names;
    for (const db::FieldMeta& f : cursor.fields())
        names << f.name;
    report::Rows rows(alias, names);
    for (int r = 0; r < cursor.rowCount(); ++r)
        if (cursor.isVisible(r))
            rows.addRow(zeileVon(cursor, r, names));
    return rows;
}

// Evaluating the condition moves the current row of the passed set, although it is const.
// Afterwards it stands on row 0, not where the caller had it.
report::Rows treffer(const report::Rows& rows, const expr::Expression& bedingung, const expr::Scope* werte) {
    report::Rows out(rows.alias(), rows.columns());
    expr::ScopeChain scope;
    scope.append(const_cast<report::Rows&>(rows));
    if (werte)
        scope.append(*const_cast<expr::Scope*>(werte));
    for (int r = 0; r < rows.count(); ++r) {
        rows.setCurrent(r);
        if (bedingung.test(scope))
            out.addRow(rows.row(r));
    }
    rows.setCurrent(0);
    return out;
}

// A null condition selects all rows. Example: keys 1, 2 and 3 meet the condition in the database,
// and a buffered edit of 2 no longer does. Stored row 2 is dropped as replaced, its buffered
// version fails the test, and 1 and 3 remain. Accepted buffered rows follow the stored ones, so
// the whole is not in key order.
report::Rows sitzungsZeilen(db::DataSession& session, const QString& table, const expr::Expression& bedingung,
                            const expr::Scope* werte) {
    const db::TableMeta& meta = session.tableMeta(table);
    const QStringList names = spalten(meta);
    QString where;
    QVariantList params;
    if (!bedingung.isNull()) {
        expr::SqlTarget target;
        target.engine = session.database().engine();
        target.table = &meta;
        target.variables = werte;
        const expr::SqlCondition sql = bedingung.toSql(target);
        where = sql.sql;
        params = sql.params;
    }
    const report::Rows stored = gespeichert(session, meta, names, where, params);
    report::Rows rows(table, names);
    const std::vector<db::Cursor*> buffers = gepufferte(session, table);
    // Collected before any test of the buffered rows, so a stored version is dropped even when its
    // buffered version is deleted, hidden or fails the condition.
    QSet<qint64> replaced;
    const int keyIndex = meta.keyField.isEmpty() ? -1 : names.indexOf(meta.keyField);
    for (db::Cursor* c : buffers) {
        const int key = c->fieldIndex(meta.keyField);
        for (int r : c->modifiedRows())
            if (key >= 0)
                replaced.insert(c->value(r, key).toInt());
    }
    for (int r = 0; r < stored.count(); ++r) {
        if (keyIndex >= 0 && replaced.contains(stored.row(r)[std::size_t(keyIndex)].asDecimal().toInt64().value_or(0)))
            continue;
        rows.addRow(stored.row(r));
    }
    for (db::Cursor* c : buffers) {
        for (int r : c->modifiedRows()) {
            if (!c->isVisible(r) || c->rowAt(r).deleted)
                continue;
            // The database cannot test unsaved values, so the buffered row becomes a set of its
            // own on which the condition is evaluated in memory.
            report::Rows one(table, names);
            one.addRow(zeileVon(*c, r, names));
            if (!bedingung.isNull()) {
                expr::ScopeChain scope;
                scope.append(one);
                if (werte)
                    scope.append(*const_cast<expr::Scope*>(werte));
                if (!bedingung.test(scope))
                    continue;
            }
            rows.addRow(one.row(0));
        }
    }
    return rows;
}

// Buffered cursors are searched first, including their unmodified rows, and the first match in
// alias order wins. The database is read only when none of them holds the key.
std::optional<report::Rows> sitzungsZeile(db::DataSession& session, const QString& table, qint64 id) {
    const db::TableMeta& meta = session.tableMeta(table);
    for (db::Cursor* c : gepufferte(session, table)) {
        const int key = c->fieldIndex(meta.keyField);
        for (int r = 0; r < c->rowCount(); ++r)
            if (key >= 0 && c->value(r, key).toInt() == id) {
                // A hidden match ends the search with no result; falling through would bring back
                // the stored version.
                if (!c->isVisible(r))
                    return std::nullopt;
                report::Rows rows(table, spalten(meta));
                rows.addRow(zeileVon(*c, r, rows.columns()));
                return rows;
            }
    }
    report::Rows stored = gespeichert(session, meta, spalten(meta), db::Database::quote(meta.keyField) + QStringLiteral(" = ?"), {id});
    std::optional<report::Rows> rows;
    if (stored.count() > 0) {
        // The stored rows carry the name from the metadata, so the row is copied into a set named
        // as the caller wrote the table, like the buffered result above.
        rows.emplace(table, spalten(meta));
        rows->addRow(stored.row(0));
    }
    return rows;
}

}  // namespace mivo::sales::print
