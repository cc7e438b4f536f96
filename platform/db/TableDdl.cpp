/*
 * Turns table layouts into DDL for either engine and compares column defaults with the ones it
 * would write. createTableFromMeta() takes types and defaults from columnType() and
 * emptyDefaultLiteral(), adds the key and bookkeeping columns, then creates the table and after it
 * the indexes. isEmptyDefault() hands the same literal to sameDefault(), so creation and
 * comparison agree on what an empty value is.
 */
#include "platform/db/TableDdl.h"

#include "platform/db/Database.h"

#include <QRegularExpression>

namespace mivo::db {

QString columnType(Engine engine, const FieldMeta& f) {
    const bool pg = engine == Engine::PostgreSQL;
    switch (f.type) {
    case FieldType::Character:
        // PostgreSQL rejects varchar(0), so a field whose width was left at 0 becomes varchar(1).
        return pg ? QStringLiteral("varchar(%1)").arg(std::max(f.width, 1)) : QStringLiteral("TEXT");
    case FieldType::Memo:
        return pg ? QStringLiteral("text") : QStringLiteral("TEXT");
    case FieldType::Integer:
        return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case FieldType::Numeric:
        // Without decimals SQLite gets INTEGER, which holds whole numbers exactly; N(10,2) becomes
        // numeric(10,2) on PostgreSQL and REAL on SQLite.
        if (f.decimals == 0)
            return pg ? QStringLiteral("numeric(%1,0)").arg(f.width) : QStringLiteral("INTEGER");
        return pg ? QStringLiteral("numeric(%1,%2)").arg(f.width).arg(f.decimals) : QStringLiteral("REAL");
    case FieldType::Currency:
        return pg ? QStringLiteral("numeric(19,4)") : QStringLiteral("REAL");
    case FieldType::Double:
        return pg ? QStringLiteral("double precision") : QStringLiteral("REAL");
    case FieldType::Logical:
        return pg ? QStringLiteral("boolean") : QStringLiteral("INTEGER");
    case FieldType::Date:
        return pg ? QStringLiteral("date") : QStringLiteral("TEXT");
    case FieldType::DateTime:
        return pg ? QStringLiteral("timestamp(0)") : QStringLiteral("TEXT");
    case FieldType::General:
        return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

QString emptyDefaultLiteral(Engine engine, const FieldMeta& f) {
    const bool pg = engine == Engine::PostgreSQL;
    switch (f.type) {
    case FieldType::Character:
    case FieldType::Memo:
        return QStringLiteral("''");
    case FieldType::Logical:
        return pg ? QStringLiteral("false") : QStringLiteral("0");
    case FieldType::Date:
        return QStringLiteral("'0001-01-01'");
    case FieldType::DateTime:
        return QStringLiteral("'0001-01-01 00:00:00'");
    case FieldType::General:
        return pg ? QStringLiteral("'\\x'::bytea") : QStringLiteral("X''");
    default:
        return QStringLiteral("0");
    }
}

namespace {
// A default expression without its trailing casts and enclosing parentheses: PostgreSQL shows
// '0001-01-01'::date or ''::character varying for what the DDL wrote.
QString withoutCasts(QString e) {
    static const QRegularExpression cast(QStringLiteral("::[A-Za-z_][A-Za-z0-9_ ]*(\\([0-9, ]*\\))?(\\[\\])?$"));
    e = e.trimmed();
    // Each pass takes off one trailing cast and one pair of parentheses, until nothing changes.
    // ('0'::text)::numeric becomes '0'::text in the first pass and '0' in the second; the third
    // finds nothing and returns. A pass that changes the text shortens it, so the loop ends.
    for (;;) {
        QString next = e;
        next.remove(cast);
        next = next.trimmed();
        if (next.startsWith(QLatin1Char('(')) && next.endsWith(QLatin1Char(')')))
            next = next.mid(1, next.size() - 2).trimmed();
        if (next == e)
            return e;
        e = next;
    }
}
}  // namespace

bool sameDefault(Engine engine, const QString& expression, const QString& literal) {
    if (engine == Engine::SQLite)
        return expression.trimmed() == literal;
    // The literal is stripped too, since the one for General carries a cast of its own. Types
    // therefore do not count here: ''::text equals ''.
    return withoutCasts(expression) == withoutCasts(literal);
}

bool isEmptyDefault(Engine engine, const FieldMeta& field, const QString& expression) {
    return sameDefault(engine, expression, emptyDefaultLiteral(engine, field));
}

void createTableFromMeta(Database& db, const TableMeta& table) {
    const Engine e = db.engine();
    QStringList cols;
    bool hasKey = false;
    for (const FieldMeta& f : table.fields) {
        QString col = QStringLiteral("%1 %2 NOT NULL DEFAULT %3")
                          .arg(Database::quote(f.name), columnType(e, f), emptyDefaultLiteral(e, f));
        if (!table.keyField.isEmpty() && f.name.compare(table.keyField, Qt::CaseInsensitive) == 0) {
            // The key ignores the field's declared type and gets no default, since a constant one
            // would collide at the second row. On SQLite an INTEGER PRIMARY KEY is the rowid
            // itself.
            col = QStringLiteral("%1 %2 NOT NULL PRIMARY KEY")
                      .arg(Database::quote(f.name), e == Engine::PostgreSQL ? QStringLiteral("bigint")
                                                                           : QStringLiteral("INTEGER"));
            hasKey = true;
        }
        cols << col;
    }
    // A key that the field list does not contain is still created, as the first column.
    if (!table.keyField.isEmpty() && !hasKey)
        cols.prepend(QStringLiteral("%1 %2 NOT NULL PRIMARY KEY")
                         .arg(Database::quote(table.keyField),
                              e == Engine::PostgreSQL ? QStringLiteral("bigint") : QStringLiteral("INTEGER")));
    cols << QStringLiteral("\"row_version\" %1 NOT NULL DEFAULT 0")
                .arg(e == Engine::PostgreSQL ? QStringLiteral("bigint") : QStringLiteral("INTEGER"));
    cols << QStringLiteral("\"row_deleted\" %1 NOT NULL DEFAULT %2")
                .arg(e == Engine::PostgreSQL ? QStringLiteral("boolean") : QStringLiteral("INTEGER"),
                     db.falseLiteral());
    // The table must exist before its indexes. No transaction is begun here, so when an index
    // fails the table stays unless the caller has one open.
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quote(table.name), cols.join(QStringLiteral(", "))));
    for (const IndexMeta& idx : table.indexes) {
        if (idx.fields.isEmpty())
            continue;
        QStringList f;
        for (const QString& n : idx.fields)
            f << Database::quote(n);
        // Index names are shared by all tables of a schema, hence the table name in front: tag
        // "name" on "adresse" gives "adresse__name". A unique index covers only rows not marked
        // deleted, so the value of a deleted row can be used again.
        db.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
                    .arg(idx.unique ? QStringLiteral("UNIQUE ") : QString(),
                         Database::quote(table.name + QStringLiteral("__") + idx.tag), Database::quote(table.name),
                         f.join(QStringLiteral(", ")),
                         idx.unique ? QStringLiteral(" WHERE \"row_deleted\" = %1").arg(db.falseLiteral())
                                    : QString()));
    }
}

}  // namespace mivo::db
