/*
 * Counts working days between two dates and finds the date a number of working days ahead. The
 * counting functions take the holidays as a set and need no database; werktage and werktage2 load
 * that set for the span in question and pass it on.
 */
#include "frame/procs/Werktage.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <cmath>

namespace mivo::frame {

namespace F = mivo::fields;

int countWorkingDays(const QDate& d1, const QDate& d2, const QSet<QDate>& holidays, bool lfeiertag) {
    if (!d1.isValid() || !d2.isValid() || d2 < d1)
        return 0;
    int working = 0, onHolidays = 0;
    for (QDate d = d1; d <= d2; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        if (holidays.contains(d))
            ++onHolidays;
        else
            ++working;
    }
    // A Monday to Friday span with a holiday on Thursday gives 4, or 1 with lfeiertag.
    return lfeiertag ? onHolidays : working;
}

namespace {

QSet<QDate> holidaysBetween(db::Database& db, const QDate& d1, const QDate& d2) {
    // Describes the column so that both limits are converted to the engine's stored date form and
    // the results back from it.
    db::FieldMeta dateField{F::feiertag::fei_ddate, db::FieldType::Date};
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} BETWEEN ? AND ? AND row_deleted = %1",
                                      F::feiertag::fei_ddate, F::feiertag::kTable, F::feiertag::fei_ddate)
                              .arg(db.falseLiteral()),
                          {db::toStorage(db.engine(), dateField, db::Value(d1)),
                           db::toStorage(db.engine(), dateField, db::Value(d2))});
    QSet<QDate> holidays;
    while (q.next())
        holidays.insert(db::fromStorage(dateField, q.value(0)).toDate());
    return holidays;
}

// 2.5 gives 3, 2.4 gives 2 and 0.4 gives 0.
int rundeTage(double tage) { return tage <= 0 ? 0 : int(std::floor(tage + 0.5)); }

}  // namespace

int werktage(db::Database& db, const QDate& d1, const QDate& d2, bool lfeiertag) {
    if (!d1.isValid() || !d2.isValid() || d2 < d1)
        return 0;
    return countWorkingDays(d1, d2, holidaysBetween(db, d1, d2), lfeiertag);
}

QDate addWorkingDays(const QDate& start, double tage, const QSet<QDate>& holidays) {
    int rest = rundeTage(tage);
    QDate d = start;
    // The start day itself is not counted: one working day after a Friday is Monday, or Tuesday if
    // that Monday is a holiday. An invalid date ends the loop.
    while (d.isValid() && rest > 0) {
        d = d.addDays(1);
        if (d.dayOfWeek() <= 5 && !holidays.contains(d))
            --rest;
    }
    return d;
}

QDate werktage2(db::Database& db, const QDate& start, double tage) {
    // Rounded before the query because the holiday span depends on it: 10 days load 10 * 7 / 5 +
    // 40 = 54 days ahead. Zero needs no query.
    const int n = rundeTage(tage);
    if (!start.isValid() || n == 0)
        return start;
    // Every seven days hold at least five weekdays; a month more covers the holidays.
    return addWorkingDays(start, n, holidaysBetween(db, start, start.addDays(qint64(n) * 7 / 5 + 40)));
}

}  // namespace mivo::frame
