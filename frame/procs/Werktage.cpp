#include "frame/procs/Werktage.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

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
    return lfeiertag ? onHolidays : working;
}

int werktage(db::Database& db, const QDate& d1, const QDate& d2, bool lfeiertag) {
    if (!d1.isValid() || !d2.isValid() || d2 < d1)
        return 0;
    db::FieldMeta dateField{F::feiertag::fei_ddate, db::FieldType::Date};
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} BETWEEN ? AND ? AND row_deleted = %1",
                                      F::feiertag::fei_ddate, F::feiertag::kTable, F::feiertag::fei_ddate)
                              .arg(db.falseLiteral()),
                          {db::toStorage(db.engine(), dateField, db::Value(d1)),
                           db::toStorage(db.engine(), dateField, db::Value(d2))});
    QSet<QDate> holidays;
    while (q.next())
        holidays.insert(db::fromStorage(dateField, q.value(0)).toDate());
    return countWorkingDays(d1, d2, holidays, lfeiertag);
}

}  // namespace mivo::frame
