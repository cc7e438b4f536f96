#pragma once

#include <QtGlobal>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::masters {

// The tasks of the address's contacts belong to the address too: their `auf_nadrid2` is set
// to it, written at once (whatever the form does later).
void aktivitaetenAnhaengen(db::DataSession& session, qint64 adresse);

// "curaufgaben": the tasks of the address and of its contacts below kind 900, one row per
// date and subject, newest date first: auf_lemailhatanhang, nr, auf_ddate (the date), uhrzeit
// (the latest of the group), text, erledigt; nr and erledigt those of the group's last task. The save writes
// erledigt back into the task nr.
db::Cursor& curaufgabenFuellen(db::DataSession& session, qint64 adresse);

}  // namespace mivo::masters
