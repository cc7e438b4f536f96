#include "schema/Ddl.h"

#include "platform/db/Database.h"
#include "platform/db/TableDdl.h"
#include "platform/db/TextMatch.h"

namespace mivo::schema::ddl {

using db::Database;
using db::Engine;

namespace {

QString q(const QString& id) { return Database::quote(id); }

bool isKey(const TableSpec& t, const FieldSpec& f) {
    return !t.keyField.isEmpty() && f.meta.name.compare(t.keyField, Qt::CaseInsensitive) == 0;
}

QString falseLit(Engine e) { return e == Engine::PostgreSQL ? QStringLiteral("false") : QStringLiteral("0"); }

}  // namespace

QString indexName(const QString& table, const QString& tag) { return table + QStringLiteral("__") + tag; }

QString defaultLiteral(Engine engine, const FieldSpec& field) {
    const QVariant& v = field.meta.defaultValue;
    if (field.defaultIsNow || !v.isValid())
        return db::emptyDefaultLiteral(engine, field.meta);
    switch (field.meta.type) {
    case db::FieldType::Logical:
        return v.toBool() ? (engine == Engine::PostgreSQL ? QStringLiteral("true") : QStringLiteral("1")) : falseLit(engine);
    case db::FieldType::Integer:
    case db::FieldType::Numeric:
    case db::FieldType::Currency:
    case db::FieldType::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QString::number(d, 'g', 15) : db::emptyDefaultLiteral(engine, field.meta);
    }
    case db::FieldType::Character:
    case db::FieldType::Memo: {
        QString text = v.toString();
        if (field.meta.type == db::FieldType::Character && field.meta.width > 0)
            text.truncate(field.meta.width);
        return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    default:
        return db::emptyDefaultLiteral(engine, field.meta);
    }
}

bool hasDeclaredDefault(Engine engine, const FieldSpec& field) {
    return defaultLiteral(engine, field) != db::emptyDefaultLiteral(engine, field.meta);
}

bool isDeclaredDefault(Engine engine, const FieldSpec& field, const QString& expression) {
    return db::sameDefault(engine, expression, defaultLiteral(engine, field));
}

QString columnDefinition(Engine engine, const TableSpec& table, const FieldSpec& field) {
    if (isKey(table, field))
        return QStringLiteral("%1 %2 NOT NULL PRIMARY KEY")
            .arg(q(field.meta.name), engine == Engine::PostgreSQL ? QStringLiteral("bigint") : QStringLiteral("INTEGER"));
    return QStringLiteral("%1 %2 NOT NULL DEFAULT %3")
        .arg(q(field.meta.name), db::columnType(engine, field.meta), defaultLiteral(engine, field));
}

QString createTable(Engine engine, const TableSpec& table) {
    QStringList cols;
    for (const FieldSpec& f : table.fields)
        if (!f.remove)
            cols << columnDefinition(engine, table, f);
    const bool pg = engine == Engine::PostgreSQL;
    cols << QStringLiteral("\"row_version\" %1 NOT NULL DEFAULT 0").arg(pg ? QStringLiteral("bigint") : QStringLiteral("INTEGER"));
    cols << QStringLiteral("\"row_deleted\" %1 NOT NULL DEFAULT %2")
                .arg(pg ? QStringLiteral("boolean") : QStringLiteral("INTEGER"), falseLit(engine));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(q(table.name), cols.join(QStringLiteral(", ")));
}

QString addColumn(Engine engine, const TableSpec& table, const FieldSpec& field) {
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table.name), columnDefinition(engine, table, field));
}

QString dropColumn(const TableSpec& table, const QString& column) {
    return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(q(table.name), q(column));
}

QString indexTerm(Engine engine, const TableSpec& table, const IndexTerm& term) {
    const bool pg = engine == Engine::PostgreSQL;
    const QString f = q(term.field);
    const FieldSpec* fs = table.field(term.field);
    const QString& fn = term.func;
    if (fn.isEmpty())
        return f;
    if (fn == QLatin1String("deleted"))
        return q(QStringLiteral("row_deleted"));
    // The key of the case-insensitive searches: the folded text they compare (db/TextMatch).
    if (fn == QLatin1String("lower"))
        return db::foldedSql(engine, f);
    if (fn == QLatin1String("numtext"))  // a 10-wide number followed by text orders as the pair does
        return f + QStringLiteral(", ") + q(term.field2);
    if (fn == QLatin1String("year") || fn == QLatin1String("month") || fn == QLatin1String("day")) {
        if (pg)
            return QStringLiteral("(extract(%1 from %2))::integer").arg(fn, f);
        const char* code = fn == QLatin1String("year") ? "%Y" : fn == QLatin1String("month") ? "%m" : "%d";
        return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(code), f);
    }
    // ISO week and its week-year: the week of a date is the week holding its Thursday, and
    // the week-year is the year of that Thursday (so 2024-12-30 is week 1 of 2025).
    if (fn == QLatin1String("isoweek")) {
        if (pg)
            return QStringLiteral("(extract(week from %1))::integer").arg(f);
        return QStringLiteral("((CAST(strftime('%j', date(%1, '-3 days', 'weekday 4')) AS INTEGER) - 1) / 7 + 1)").arg(f);
    }
    if (fn == QLatin1String("isoyear")) {
        if (pg)
            return QStringLiteral("(extract(isoyear from %1))::integer").arg(f);
        return QStringLiteral("CAST(strftime('%Y', date(%1, '-3 days', 'weekday 4')) AS INTEGER)").arg(f);
    }
    if (fn == QLatin1String("val")) {
        // The leading number of a text, 0 when it has none; never fails on odd text.
        if (pg)
            return QStringLiteral("COALESCE((substring(%1 from '^\\s*([-+]?[0-9]+(?:\\.[0-9]*)?)'))::numeric, 0)").arg(f);
        return QStringLiteral("CAST(%1 AS REAL)").arg(f);
    }
    if (fn == QLatin1String("empty")) {
        const db::FieldType t = fs ? fs->meta.type : db::FieldType::Character;
        switch (t) {
        case db::FieldType::Character:
        case db::FieldType::Memo:
            return QStringLiteral("(%1 = '')").arg(f);
        case db::FieldType::Logical:
            return QStringLiteral("(%1 = %2)").arg(f, falseLit(engine));
        case db::FieldType::Date:
            return QStringLiteral("(%1 = '0001-01-01')").arg(f);
        case db::FieldType::DateTime:
            return QStringLiteral("(%1 = '0001-01-01 00:00:00')").arg(f);
        default:
            return QStringLiteral("(%1 = 0)").arg(f);
        }
    }
    return f;
}

QString createIndex(Engine engine, const TableSpec& table, const IndexSpec& index) {
    QStringList terms;
    for (const IndexTerm& t : index.terms) {
        // An expression key needs its own parentheses (PostgreSQL); a column or a pair does not.
        const bool plain = t.func.isEmpty() || t.func == QLatin1String("deleted") || t.func == QLatin1String("numtext");
        terms << (plain ? indexTerm(engine, table, t) : QLatin1Char('(') + indexTerm(engine, table, t) + QLatin1Char(')'));
    }
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), q(indexName(table.name, index.tag)),
                           q(table.name), terms.join(QStringLiteral(", ")));
    if (index.unique)
        sql += QStringLiteral(" WHERE \"row_deleted\" = %1").arg(falseLit(engine));
    return sql;
}

bool indexUsed(Engine engine, const TableSpec& table, const IndexSpec& index) {
    if (engine != Engine::SQLite || index.unique || index.terms.size() != 1 || !index.terms.front().func.isEmpty())
        return true;
    const FieldSpec* f = table.field(index.terms.front().field);
    return !f || f->meta.type != db::FieldType::Logical;
}

QString alterColumnType(const TableSpec& table, const FieldSpec& field) {
    const QString type = db::columnType(Engine::PostgreSQL, field.meta);
    const QString c = q(field.meta.name);
    return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT, ALTER COLUMN %2 TYPE %3 USING %2::%3, "
                          "ALTER COLUMN %2 SET DEFAULT %4")
        .arg(q(table.name), c, type, defaultLiteral(Engine::PostgreSQL, field));
}

QString alterColumnDefault(Engine engine, const TableSpec& table, const FieldSpec& field) {
    return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3").arg(q(table.name), q(field.meta.name), defaultLiteral(engine, field));
}

QString reportedType(Engine engine, const FieldSpec& field) {
    return db::columnType(engine, field.meta).toLower().remove(QLatin1Char(' '));
}

QStringList createScript(Engine engine, const Registry& registry) {
    QStringList out;
    for (const TableSpec& t : registry.tables())
        out << createTable(engine, t);
    for (const TableSpec& t : registry.tables())
        for (const IndexSpec& i : t.indexes)
            if (indexUsed(engine, t, i))
                out << createIndex(engine, t, i);
    return out;
}

}  // namespace mivo::schema::ddl
