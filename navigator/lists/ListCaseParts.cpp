/*
 * Builds SQL fragments that several list cases put into their queries, and converts moments
 * between their stored text and Qt values. Each fragment carries its bound values in the order of
 * its question marks, so it has to be joined to other SQL with append(), never by its text alone.
 * Engine differences are settled here through the query's engine.
 */
#include "navigator/lists/ListCaseParts.h"

#include "platform/db/Database.h"
#include "navigator/lists/ListCases.h"

namespace mivo::navigator::lists {

// The from side goes through ref(), which throws ListError for an unknown alias or field. The
// partner side is quoted as given, because the new alias is not part of the query yet.
void joinOn(ListQuery& q, bool inner, const char* table, const QString& alias, const QString& fromAlias, const char* field,
            const char* partner) {
    const QString name = alias.isEmpty() ? QString::fromUtf8(table) : alias;
    q.join(inner, QString::fromUtf8(table), name,
           sql(q.ref(fromAlias, QString::fromUtf8(field)) + QStringLiteral(" = ") + db::Database::quote(name) + u'.' +
               db::Database::quote(QString::fromUtf8(partner))));
}

void ownField(ListQuery& q, const char* field, const char* name) {
    q.field(q.table(), QString::fromUtf8(field), QString::fromUtf8(name));
}

namespace {
// The types without a PostgreSQL counterpart follow how values are bound there: logicals as 1 or
// 0, dates and moments as text that sorts by time.
QString sqlType(db::Engine e, ColumnKind k) {
    const bool pg = e == db::Engine::PostgreSQL;
    switch (k) {
    case ColumnKind::Integer:
        return pg ? QStringLiteral("bigint") : QStringLiteral("integer");
    case ColumnKind::Number:
        return pg ? QStringLiteral("numeric") : QStringLiteral("real");
    case ColumnKind::Logical:
        return pg ? QStringLiteral("boolean") : QStringLiteral("integer");
    case ColumnKind::Date:
        return pg ? QStringLiteral("date") : QStringLiteral("text");
    case ColumnKind::DateTime:
        return pg ? QStringLiteral("timestamp") : QStringLiteral("text");
    case ColumnKind::Text:
        break;
    }
    return QStringLiteral("text");
}
}  // namespace

// Two rows of three columns give two SELECTs joined by UNION ALL and six bound values, row by row.
// The casts give each column its type even where a value is null.
Sql computedRows(const ListQuery& q, const std::vector<LookupColumn>& columns, const std::vector<QVariantList>& rows) {
    Sql out;
    auto select = [&](const QVariantList* values) {
        out.text += QStringLiteral("SELECT ");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c)
                out.text += QStringLiteral(", ");
            out.text += QStringLiteral("CAST(%1 AS %2) AS %3")
                            .arg(values ? QStringLiteral("?") : QStringLiteral("NULL"), sqlType(q.engine(), columns[c].kind),
                                 db::Database::quote(columns[c].name));
            if (values) {
                // A row shorter than the column list is filled up with nulls.
                QVariant v = c < std::size_t(values->size()) ? values->at(int(c)) : QVariant();
                if (columns[c].kind == ColumnKind::Logical && q.engine() != db::Engine::PostgreSQL)
                    v = v.toBool() ? 1 : 0;
                if (columns[c].kind == ColumnKind::DateTime && v.typeId() == QMetaType::QDateTime)
                    v = stamp(v.toDateTime());
                if (columns[c].kind == ColumnKind::Date && v.typeId() == QMetaType::QDate && q.engine() != db::Engine::PostgreSQL)
                    v = v.toDate().toString(Qt::ISODate);
                out.params << v;
            }
        }
    };
    if (rows.empty()) {
        select(nullptr);
        // The nulls still carry names and types, so joins on the lookup stay valid although it has
        // no rows.
        out.text += QStringLiteral(" WHERE 1 = 0");
        return out;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r)
            out.text += QStringLiteral(" UNION ALL ");
        select(&rows[r]);
    }
    return out;
}

// The codes are written into the text and the captions are bound, so three codes give four values,
// the last being the empty text for ELSE. A null code also ends in ELSE.
Sql codeText(const ListQuery& q, const QString& ref, const std::vector<std::pair<int, QString>>& texts) {
    Sql out = sql(QStringLiteral("CASE %1").arg(ref));
    for (const auto& [code, text] : texts) {
        out.text += QStringLiteral(" WHEN %1 THEN ").arg(code);
        append(out, textValue(q, text));
    }
    out.text += QStringLiteral(" ELSE ");
    append(out, textValue(q, QString()));
    out.text += QStringLiteral(" END");
    return out;
}

// The end is exclusive: to cover a single day, pass that day and the next one. Moments late on the
// last day are then included.
Sql dateRange(const QString& ref, const QDate& from, const QDate& to) {
    return sql(QStringLiteral("%1 >= ? AND %1 < ?").arg(ref), {from, to});
}

QString stamp(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Cutting at 19 characters drops fractions of a second and anything after them. Text that fits
// none of the forms gives an invalid moment, not an exception.
QDateTime readMoment(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    QDateTime t = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!t.isValid()) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid())
            t = QDateTime(d, QTime(0, 0));
    }
    return t;
}

}  // namespace mivo::navigator::lists
