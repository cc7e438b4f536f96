#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters {
struct Wiedervorlage;
}

namespace mivo::sales::print {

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

// The text without any of the characters, trimmed (what file names of filed copies are made of).
QString ohneZeichen(QString text, QStringView zeichen);
// The folder of a filed copy exists afterwards; otherwise the user was told that it could not be
// made and that no copy was filed.
bool ablageordnerAnlegen(const QString& ordner);

// One activity row (follow-up task) to be written: its document, address, purchase or guarantee
// link and copy.
struct Aktivitaet {
    qint64 naufid = 0, adrid = 0, besid = 0, brgid = 0;
    bool mitBezug = false;
    QString anhang;
};
// The activity rows of a run with subject, remind switch and time of `w`, and with the reminder
// for `w.nuser` when it is on, in one transaction (inside the caller's when one is open): the
// run's activities are there together or, on a failure, not at all.
void aktivitaetenSchreiben(db::DataSession& session, const masters::Wiedervorlage& w, const std::vector<Aktivitaet>& liste,
                           qint64 user);

// The logged-in user holds the administrator right (user 1, the administrator flag or the
// "ADMIN" rights group).
bool administrator();

// After the records of a confirmed record print: per record the filed PDF copy, the archive
// hand-over and the activity row (with its reminder).
void ablageNachDatensaetzen(Druckfolge& f);
// After a list print of addresses (type code 1): the letters' activities, when the follow-up
// dialog is not cancelled.
void adressbriefeNachListe(Druckfolge& f);

}  // namespace mivo::sales::print
