/*
 * Writes date and rounding terms as SQL text in the form the query's engine understands,
 * PostgreSQL or else SQLite. Arguments are pasted into the text as they are; the date of
 * dateValue() is the one value that is bound.
 */
#include "navigator/lists/CaseSql.h"

namespace mivo::navigator::lists {

namespace {
bool pg(const ListQuery& q) { return q.engine() == db::Engine::PostgreSQL; }
}  // namespace

QString yearOf(const ListQuery& q, const QString& d) {
    return pg(q) ? QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS integer)").arg(d)
                 : QStringLiteral("CAST(strftime('%Y', %1) AS integer)").arg(d);
}

QString monthOf(const ListQuery& q, const QString& d) {
    return pg(q) ? QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS integer)").arg(d)
                 : QStringLiteral("CAST(strftime('%m', %1) AS integer)").arg(d);
}

QString plusDays(const ListQuery& q, const QString& d, const QString& days) {
    // SQLite takes the offset as a text modifier: 14 days become '+14 days'.
    return pg(q) ? QStringLiteral("(CAST(%1 AS date) + CAST(%2 AS integer))").arg(d, days)
                 : QStringLiteral("date(%1, '+' || CAST(%2 AS integer) || ' days')").arg(d, days);
}

QString daysBetween(const ListQuery& q, const QString& later, const QString& earlier) {
    // julianday() gives fractional days, so the SQLite form cuts the difference to a whole number.
    return pg(q) ? QStringLiteral("(CAST(%1 AS date) - CAST(%2 AS date))").arg(later, earlier)
                 : QStringLiteral("CAST(julianday(%1) - julianday(%2) AS integer)").arg(later, earlier);
}

QString rounded(const ListQuery& q, const QString& amount, int places) {
    // PostgreSQL has the two-argument ROUND for numeric but not for double precision, hence the
    // cast.
    return pg(q) ? QStringLiteral("ROUND(CAST(%1 AS numeric), %2)").arg(amount).arg(places)
                 : QStringLiteral("ROUND(%1, %2)").arg(amount).arg(places);
}

Sql dateValue(const ListQuery& q, const QDate& d) {
    return Sql{pg(q) ? QStringLiteral("CAST(? AS date)") : QStringLiteral("?"), {d}};
}

QString noDateTime(const ListQuery& q, const QString& stamp) {
    (void)q;
    // The bound is the day after the empty date, so '0001-01-01 00:00:00' passes whether it is
    // compared as a text or as a date.
    return QStringLiteral("(%1 IS NULL OR %1 <= '0001-01-02')").arg(stamp);
}

}  // namespace mivo::navigator::lists
