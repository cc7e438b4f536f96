#pragma once

#include "navigator/lists/ResultSet.h"

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// The absence calendar of type 28 with a user chosen: one coloured cell per person and day,
// the colour from the absence lookup `checkurlaub` of the working-time services.
//  - a user group (`nuser` below 0, the negated group folder): the group's members for the month
//    of `listDate`: NAME, one day column per day of that month ("i01" ...), nmonat, njahr,
//    per_nid (the row's id);
//  - a person (`nuser` above 0): the twelve months of the year of `listDate`: nmonat, cmonat,
//    i01 to i31 (0 on days a month does not have), njahr.
struct AbsenceGrid {
    ResultSet rows;
    QString notice;   // the status bar's text when the lookup is missing (the grid then stays empty)
    bool groupMonth = false;
};
AbsenceGrid absenceGrid(db::Database& db, qint64 nuser, const QDate& listDate);
// Whether a type-28 list is the calendar (a user or group chosen) rather than a plain list.
inline bool isAbsenceGrid(int typeCode, qint64 nuser) { return typeCode == 28 && nuser != 0; }
// Whether a result column is a day cell of the calendar, shown as its colour only.
bool isAbsenceDayColumn(const QString& name);

}  // namespace mivo::navigator::lists
