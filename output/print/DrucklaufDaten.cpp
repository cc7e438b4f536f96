#include "output/print/DrucklaufDaten.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

#include <QSet>

namespace mivo::output::print {

namespace {

int zaehler = 0;

QString aliasFuer(const QString& table) { return QStringLiteral("drucklauf_%1_%2").arg(table).arg(++zaehler); }

QStringList spalten(const db::TableMeta& meta) {
    QStringList names;
    for (const db::FieldMeta& f : meta.fields)
        names << f.name;
    return names;
}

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

}  // namespace

bool hatGepufferte(db::DataSession& session, const QString& table) { return !gepufferte(session, table).empty(); }

expr::Value feld(const report::Rows& rows, int r, const QString& name) {
    const int c = rows.columns().indexOf(name.toLower());
    if (c < 0 || r < 0 || r >= rows.count())
        return {};
    return rows.row(r)[std::size_t(c)];
}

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

report::Rows sitzungsZeilen(db::DataSession& session, const QString& table, const expr::Expression& bedingung,
                            const expr::Scope* werte) {
    const db::TableMeta& meta = session.tableMeta(table);
    const QStringList names = spalten(meta);
    db::OpenSpec spec;
    spec.readOnly = true;
    if (!bedingung.isNull()) {
        expr::SqlTarget target;
        target.engine = session.database().engine();
        target.table = &meta;
        target.variables = werte;
        const expr::SqlCondition sql = bedingung.toSql(target);
        spec.where = sql.sql;
        spec.params = sql.params;
    }
    const QString alias = aliasFuer(table);
    db::Cursor& stored = session.openTable(table, alias, spec);
    report::Rows rows(table, names);
    const std::vector<db::Cursor*> buffers = gepufferte(session, table);
    QSet<qint64> replaced;
    const int keyIndex = meta.keyField.isEmpty() ? -1 : names.indexOf(meta.keyField);
    for (db::Cursor* c : buffers) {
        const int key = c->fieldIndex(meta.keyField);
        for (int r : c->modifiedRows())
            if (key >= 0)
                replaced.insert(c->value(r, key).toInt());
    }
    for (int r = 0; r < stored.rowCount(); ++r) {
        if (!stored.isVisible(r))
            continue;
        if (keyIndex >= 0 && replaced.contains(stored.value(r, keyIndex).toInt()))
            continue;
        rows.addRow(zeileVon(stored, r, names));
    }
    session.close(alias);
    for (db::Cursor* c : buffers) {
        for (int r : c->modifiedRows()) {
            if (!c->isVisible(r) || c->rowAt(r).deleted)
                continue;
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

std::optional<report::Rows> sitzungsZeile(db::DataSession& session, const QString& table, qint64 id) {
    const db::TableMeta& meta = session.tableMeta(table);
    for (db::Cursor* c : gepufferte(session, table)) {
        const int key = c->fieldIndex(meta.keyField);
        for (int r = 0; r < c->rowCount(); ++r)
            if (key >= 0 && c->value(r, key).toInt() == id) {
                if (!c->isVisible(r))
                    return std::nullopt;
                report::Rows rows(table, spalten(meta));
                rows.addRow(zeileVon(*c, r, rows.columns()));
                return rows;
            }
    }
    const QString alias = aliasFuer(table);
    db::Cursor& stored = session.openTable(table, alias, [&] {
        db::OpenSpec spec = db::OpenSpec::byKey(meta.keyField, id);
        spec.readOnly = true;
        return spec;
    }());
    std::optional<report::Rows> rows;
    for (int r = 0; r < stored.rowCount(); ++r)
        if (stored.isVisible(r)) {
            rows.emplace(table, spalten(meta));
            rows->addRow(zeileVon(stored, r, rows->columns()));
            break;
        }
    session.close(alias);
    return rows;
}

}  // namespace mivo::output::print
