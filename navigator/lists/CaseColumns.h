#pragma once

// Column and join helpers of the list cases over the payment, production, quality and
// purchase tables: each writes engine SQL over the query's checked references.
#include "platform/db/Database.h"
#include "navigator/lists/ListCases.h"

#include <QDate>
#include <initializer_list>
#include <utility>

namespace mivo::navigator::lists::cols {

// `alias`."field" of a joined or the listed table.
inline QString at(const ListQuery& q, const QString& alias, const char* field) { return q.ref(alias, QString::fromUtf8(field)); }
inline QString own(const ListQuery& q, const char* field) { return at(q, q.table(), field); }
// A field of the alias a join is about to add (not yet known to the query).
inline QString joining(const QString& alias, const char* field) {
    return db::Database::quote(alias) + u'.' + db::Database::quote(QString::fromUtf8(field));
}

// A join on `left`."leftField" = `alias`."rightField"; `alias` defaults to the table.
inline void joinOn(ListQuery& q, bool inner, const char* table, const QString& alias, const QString& leftRef, const char* rightField) {
    const QString name = alias.isEmpty() ? QString::fromUtf8(table) : alias;
    q.join(inner, QString::fromUtf8(table), name,
           sql(leftRef + QStringLiteral(" = ") + db::Database::quote(name) + u'.' + db::Database::quote(QString::fromUtf8(rightField))));
}
inline void leftJoin(ListQuery& q, const char* table, const QString& alias, const QString& leftRef, const char* rightField) {
    joinOn(q, false, table, alias, leftRef, rightField);
}

// The ON condition that joins, of the live rows of `table` whose `linkField` names the entry
// `ownerRef`, only the earliest (lowest `idField`): a stated row, so the entry is listed once.
inline Sql earliestRow(const ListQuery& q, const QString& alias, const char* table, const char* idField, const char* linkField,
                       const QString& ownerRef) {
    return sql(QStringLiteral("%1 = (SELECT MIN(l.%2) FROM %3 l WHERE l.%4 = %5 AND l.\"row_deleted\" = %6)")
                   .arg(joining(alias, idField), db::Database::quote(QString::fromUtf8(idField)),
                        db::Database::quote(QString::fromUtf8(table)), db::Database::quote(QString::fromUtf8(linkField)), ownerRef,
                        q.boolLiteral(false)));
}

// A field of the listed table or an alias as a column, named by `name` or its own name.
inline void field(ListQuery& q, const char* fieldName, const char* name = "") {
    q.field(q.table(), QString::fromUtf8(fieldName), QString::fromUtf8(name));
}
inline void fieldOf(ListQuery& q, const QString& alias, const char* fieldName, const char* name = "") {
    q.field(alias, QString::fromUtf8(fieldName), QString::fromUtf8(name));
}
inline void fields(ListQuery& q, std::initializer_list<const char*> names) {
    for (const char* f : names)
        field(q, f);
}

inline void logical(ListQuery& q, const QString& name, const QString& expr) { q.column(name, sql(expr), ColumnKind::Logical); }
inline void integer(ListQuery& q, const QString& name, const QString& expr) { q.column(name, sql(expr), ColumnKind::Integer); }
inline void number(ListQuery& q, const QString& name, const QString& expr) { q.column(name, sql(expr), ColumnKind::Number); }
inline void text(ListQuery& q, const QString& name, const QString& expr) { q.column(name, sql(expr), ColumnKind::Text); }

// A date or date-time that is set (not the empty one). The empty date-time as literal: on
// SQLite a stored empty date-time text sorts after the bare empty date.
inline QString dateSet(const ListQuery&, const QString& ref) { return QStringLiteral("(%1 > '0001-01-01 00:00:00')").arg(ref); }
inline QString isTrue(const ListQuery& q, const QString& ref) { return q.isTrue(ref).text; }
inline QString isFalse(const ListQuery& q, const QString& ref) { return q.isFalse(ref).text; }

// The first `n` characters of a text (the grid shows texts right-trimmed, so no padding).
inline QString cut(const QString& ref, int n) { return QStringLiteral("substr(%1, 1, %2)").arg(ref).arg(n); }

// Texts joined; on both engines `||` of two non-null texts.
inline QString joined(std::initializer_list<QString> parts) {
    QStringList list(parts.begin(), parts.end());
    return u'(' + list.join(QStringLiteral(" || ")) + u')';
}

// The year of a date as a whole number.
inline QString yearOf(const ListQuery& q, const QString& ref) {
    return q.engine() == db::Engine::PostgreSQL ? QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS integer)").arg(ref)
                                                : QStringLiteral("CAST(strftime('%Y', %1) AS integer)").arg(ref);
}
inline QString monthOf(const ListQuery& q, const QString& ref) {
    return q.engine() == db::Engine::PostgreSQL ? QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)").arg(ref)
                                                : QStringLiteral("CAST(strftime('%m', %1) AS integer)").arg(ref);
}
// A date plus a number of days; the empty date stays empty.
inline QString plusDays(const ListQuery& q, const QString& date, const QString& days) {
    const QString sum = q.engine() == db::Engine::PostgreSQL
                            ? QStringLiteral("(%1 + CAST(%2 AS integer))").arg(date, days)
                            : QStringLiteral("date(%1, '+' || CAST(CAST(%2 AS integer) AS text) || ' days')").arg(date, days);
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(dateSet(q, date), sum, q.emptyDateLiteral());
}

// The date (or the date part of a date-time) lies in [from, to): bound, index-friendly.
inline Sql dateIn(const QString& ref, const QDate& from, const QDate& to) {
    return sql(QStringLiteral("(%1 >= ? AND %1 < ?)").arg(ref), {from, to});
}
inline Sql inYear(const QString& ref, int year) { return dateIn(ref, QDate(year, 1, 1), QDate(year + 1, 1, 1)); }

// CASE <expr> WHEN <value> THEN '<text>' ... ELSE '<otherwise>' END with bound texts.
inline Sql textCase(const ListQuery& q, const QString& expr, std::initializer_list<std::pair<int, const char*>> texts, const QString& otherwise) {
    Sql out = sql(QStringLiteral("(CASE %1").arg(expr));
    for (const auto& [value, t] : texts) {
        out.text += QStringLiteral(" WHEN %1 THEN ").arg(value);
        append(out, textValue(q, QString::fromUtf8(t)));
    }
    out.text += QStringLiteral(" ELSE ");
    append(out, textValue(q, otherwise));
    out.text += QStringLiteral(" END)");
    return out;
}
// CASE WHEN <condition> THEN '<yes>' ELSE '<no>' END with bound texts.
inline Sql textWhen(const ListQuery& q, const QString& condition, const QString& yes, const QString& no) {
    Sql out = sql(QStringLiteral("(CASE WHEN %1 THEN ").arg(condition));
    append(out, textValue(q, yes));
    out.text += QStringLiteral(" ELSE ");
    append(out, textValue(q, no));
    out.text += QStringLiteral(" END)");
    return out;
}

}  // namespace mivo::navigator::lists::cols
