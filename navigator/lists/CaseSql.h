#pragma once

#include "navigator/lists/ListQuery.h"

#include <QDate>

namespace mivo::navigator::lists {

// Engine forms of the date and amount terms the statistics and stock lists compose. Every
// argument is program SQL (a field reference or a term built from them).
QString yearOf(const ListQuery& q, const QString& date);   // whole number
QString monthOf(const ListQuery& q, const QString& date);  // 1 to 12
QString plusDays(const ListQuery& q, const QString& date, const QString& days);  // a date
QString daysBetween(const ListQuery& q, const QString& later, const QString& earlier);  // whole days
QString rounded(const ListQuery& q, const QString& amount, int places = 2);
// A bound date as a term (typed on PostgreSQL, where a bare parameter has no type).
Sql dateValue(const ListQuery& q, const QDate& date);
// Whether a date-time field holds none (null or the empty stamp).
QString noDateTime(const ListQuery& q, const QString& stamp);

}  // namespace mivo::navigator::lists
