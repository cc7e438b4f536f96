#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::output::print {

class Belegvorrat;

struct DruckKontext;
struct Druckfolge;

// The word a filed copy is named after: "Dokument", else a guarantee's receipt number, a
// purchase document's number, and for a record with a sales document that document's process,
// order or own number (a later rule wins); the characters ' " ! : ; \ / ? * - removed, trimmed.
// The sales document's row comes from `vorrat` when that holds it.
QString dokumentwort(db::DataSession& session, int typ, qint64 nid, qint64 naufid, Belegvorrat* vorrat = nullptr);

// Where the filed copy of one record goes: the document folder by word and title, the program
// folder's "Anhänge/AU<naufid>" without one, "Dokumente" for kinds without folders. A name
// already taken gets a counter before the extension ("_2", "_3", ...): nothing is overwritten.
QString ablagedatei(const DruckKontext& k, int typ, qint64 nid, qint64 naufid, const QString& wort, const QDateTime& jetzt);

// The logged-in user holds the administrator right (user 1, the administrator flag or the
// "ADMIN" rights group).
bool administrator();

// After the records of a confirmed record print: per record the filed PDF copy, the archive
// hand-over and the activity row (with its reminder).
void ablageNachDatensaetzen(Druckfolge& f);
// After a list print of addresses (type code 1): the letters' activities, when the follow-up
// dialog is not cancelled.
void adressbriefeNachListe(Druckfolge& f);

}  // namespace mivo::output::print
