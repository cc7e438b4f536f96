#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

class SalesDocument;

// The activities of a sales document: the tasks, appointments and follow-ups of the document
// and of its related documents, and what the page's buttons do with them.

inline constexpr const char* kAktivitaeten = "curaufgaben";

// The documents whose tasks are listed, ids ascending, the document itself always among them.
// With the global switch "Änderungen Aktivitäten" = "1" the document family and the documents
// made from this one; otherwise (the default) the documents of the positions linked with this
// document's positions.
std::vector<qint64> aktivitaetenBelege(db::Database& database, qint64 aufnid, bool familie);
bool aktivitaetenNachFamilie();

// Builds `curaufgaben` in the session: one row per live task of the documents, columns nr
// (document number), datum, uhrzeit, text (subject), user (name of the assigned user, empty
// when none), erinnerung (reminder time), auf_manhang and auf_nid; latest reminder first, tasks
// without a reminder last, then the newest task first: the same rows and order on both engines.
db::Cursor& aktivitaetenLesen(db::DataSession& session, const std::vector<qint64>& belege);
// The same for the document shown, by the switch.
db::Cursor& aktivitaetenLesen(SalesDocument& doc);

// Deleting a task is for the administrator (user 1) only.
bool aufgabenLoeschenErlaubt();
// "Löschen": after "Wirklich löschen" with Yes the task row goes in one commit. False when the
// user may not, said No, or the commit failed (told; nothing deleted then).
bool aufgabeLoeschen(db::DataSession& session, qint64 aufgabe);

// "Hinzufügen" (aufgabe 0: a new task of the document's customer and the document) and
// "Bearbeiten" (the task with that id): the task editor `aufgab`, modal. Without one,
// "Aufgaben nicht verfügbar" and nothing is written.
bool aufgabeOeffnen(SalesDocument& doc, qint64 aufgabe);

// The file "ELO-Ablage" files: the first line of the attachment list, at most 255 characters,
// trimmed; empty when there is none.
QString ersterAnhang(const QString& anhaenge);
// "ELO-Ablage": the first attachment filed into the archive under the document. Nothing
// happens without an attachment; a missing file or a refusing archive is told.
bool anhangAblegen(qint64 aufnid, const QString& anhaenge);

}  // namespace mivo::sales
