#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class Database;
}
namespace mivo::frame {
class RecordLocks;
}

namespace mivo::navigator {

// The cell of the absence calendar (a list with the column `nmonat`) that a delete or restore
// works on: the person and the day. The day is invalid when the cell is no day of the month.
struct AbsenceCell {
    qint64 person = 0;
    QDate day;
};

// The cell under the grid's active column (counted from 1): the day is the column less 2 in
// the one-person year view (`nuser` > 0), less 1 in the group month view (`nuser` < 0); the
// person is the row's `per_nid` when the list has that column (`rowPerson` > 0), else `nuser`.
AbsenceCell absenceCell(int activeColumn, qint64 nuser, qint64 rowPerson, int year, int month);

// Without the absence lookup of the working-time subsystem: "… nicht verfügbar" under the
// title, and false.
bool absenceLookupThere(const QString& title);

// The cell's absence task loses (restore: gets back) its deletion mark through the pipeline,
// under the task's record lock. 1: a task was changed; 0: the cell names none; -1: refused or
// failed (message shown), nothing written.
int markAbsenceTask(db::Database& db, frame::RecordLocks* locks, const AbsenceCell& cell, int user, bool restore);

}  // namespace mivo::navigator
