#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

// The hand-over of a saved task-list entry to the desktop's calendar ("Outlook") and to the
// mail server's calendar or task folder ("Tobit"). Each target keeps an identity of its own:
// the desktop item's creation time in `auf_toutlook`, the server item's UID in `auf_ntobitid`,
// so neither export loses the other's item.
namespace mivo::office::mail::kalender {

// The entry `aufgabe` pending in the session's cursor "aufgaben" (with its assignments in
// "aufuser"); the identities go back into that row. With the workstation setting
// `outlookaufgab2` = "1" each target is asked first. A target that fails says so in German and
// keeps its identity as it was.
void uebergeben(db::DataSession& session, qint64 aufgabe, bool outlook, bool tobit);

// The navigator's delete: removes the server item `serverId` of the deleted entry that carries
// it (its kind names the folder). Empty text, or the German reason.
QString serverEintragLoeschen(db::Database& db, qint64 serverId);

}  // namespace mivo::office::mail::kalender
