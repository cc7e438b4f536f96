#pragma once

#include <QDate>
#include <QSet>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// Monday to Friday from d1 to d2, both included: the working days, or with `lfeiertag` the
// holidays among them. Holidays on weekends count for neither; d2 before d1 gives 0.
int countWorkingDays(const QDate& d1, const QDate& d2, const QSet<QDate>& holidays, bool lfeiertag);
// The same with the holidays of `feiertag`.
int werktage(db::Database& db, const QDate& d1, const QDate& d2, bool lfeiertag = false);

// The date `tage` working days (Monday to Friday, no holiday) after `start`; a fraction (an
// average) is rounded half up first, and 0 or less gives the start date itself.
QDate addWorkingDays(const QDate& start, double tage, const QSet<QDate>& holidays);
// `werktage2`: the same with the holidays of `feiertag`.
QDate werktage2(db::Database& db, const QDate& start, double tage);

}  // namespace mivo::frame
