#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <map>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::dayplan {

// A ticked row of the day-plan list: the day plan and the group row it is condensed into (0).
struct MarkierterTagplan {
    qint64 id = 0;
    qint64 raff = 0;
};

struct TagcopyErgebnis {
    bool ausgefuehrt = false;   // false: refused (no date, nothing found, a failed save); nothing written
    std::vector<qint64> neu;    // the copies, in the order of their sources' keys
    std::map<qint64, qint64> kopien;  // source -> copy
    int verschoben = 0;
};

// OK of `tagcopy`: copies (or moves) the ticked day plans and the group rows of ticked condensed
// members to the date, in one transaction. A copy starts without the done and QA flags; a member
// copied with its group row points to the group row's copy, so that the copied group stands for
// its copied members. A move changes only the date: the week-plan link stays.
TagcopyErgebnis tagcopy(db::DataSession& session, bool verschieben, const QDate& datum, const std::vector<MarkierterTagplan>& markiert);

}  // namespace mivo::production::dayplan
