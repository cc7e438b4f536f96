#pragma once

#include <QDate>
#include <QSet>
#include <QString>

namespace mivo::time::lists {

// The working days of a planned vacation, in half days, counted date by date: the begin date
// counts 1 when it starts at 13:00 or earlier, else 0.5; the end date 1 when it ends after
// 13:00, else 0.5; a vacation within one day counts the sum less 1; the days between count 1.
// A Saturday, Sunday or weekday holiday counts 0, 24 and 31 December at most 0.5. Times are
// "hh:mm"; an empty one reads 00:00.
double urlaubsArbeitstage(const QDate& von, const QString& vonZeit, const QDate& bis, const QString& bisZeit,
                          const QSet<QDate>& feiertage);

}  // namespace mivo::time::lists
