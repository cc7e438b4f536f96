#pragma once

#include "frame/procs/Kalenderwoche.h"

#include <QDate>
#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::weekplan {

// The week of a day plan: the ISO week of its date with the ISO week-year (Sunday 3 January 2021
// is week 53 of 2020), so that a day plan and the week plan of its week share the key.
inline frame::Kalenderwoche tagplanWoche(const QDate& tag) { return frame::kalenderwoche(tag); }

// Undoes a condensation: clears `tag_nraff` of every member of the group row and deletes the
// group row, in one transaction. Returns the number of members set free.
int raffungAufheben(db::DataSession& session, qint64 gruppenzeile);

}  // namespace mivo::production::weekplan
