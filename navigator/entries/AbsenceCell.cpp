#include "navigator/entries/AbsenceCell.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/entries/EntryDeleteHooks.h"
#include "navigator/entries/PapierkorbRecord.h"
#include "frame/nav/Subsystems.h"

namespace mivo::navigator {

namespace A = mivo::fields::aufgaben;

AbsenceCell absenceCell(int activeColumn, qint64 nuser, qint64 rowPerson, int year, int month) {
    AbsenceCell cell;
    cell.person = rowPerson > 0 ? rowPerson : nuser;
    const int day = activeColumn - (nuser > 0 ? 2 : 1);
    if (cell.person > 0 && day >= 1 && QDate::isValid(year, month, day))
        cell.day = QDate(year, month, day);
    return cell;
}

bool absenceLookupThere(const QString& title) {
    if (absenceTaskLookup())
        return true;
    frame::basemsgbox(nav::notAvailableText(absenceLookupName()), frame::IconExclamation, title);
    return false;
}

int markAbsenceTask(db::Database& db, frame::RecordLocks* locks, const AbsenceCell& cell, int user, bool restore) {
    if (!cell.day.isValid() || cell.person <= 0)
        return 0;
    const QString title = restore ? QStringLiteral("Wiederherstellen") : QStringLiteral("Löschen");
    if (!absenceLookupThere(title))
        return -1;
    const qint64 task = absenceTaskLookup()(db, cell.person, cell.day, restore);
    if (task <= 0)
        return 0;
    const QString table = QString::fromLatin1(A::kTable);
    const bool ok = writeEntryUnderLock(db, locks, table, task, user, restore ? QStringLiteral("wiederhergestellt") : QStringLiteral("gelöscht"),
                                        title, [&](db::DataSession& s) {
                                            const QString where = db::sqlText(u"{} = ?", A::auf_nid);
                                            if (restore)
                                                s.restoreWhere(table, where, {task});
                                            else
                                                s.deleteWhere(table, where, {task});
                                        });
    return ok ? 1 : -1;
}

}  // namespace mivo::navigator
