#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::office {

// The lists of `uwvl(nid, nparam, nmsgtype, nUser)`: 0 follow-ups of a sales document, 1 its
// tasks and appointments, 2 follow-ups of a purchase document, 3 of an incoming invoice.
enum UwvlListe : int { kUwvlVertrieb = 0, kUwvlAufgaben = 1, kUwvlEinkauf = 2, kUwvlEingangsrechnung = 3 };

struct UwvlZeile {
    qint64 id = 0;
    QDate datum;
    QString zeit;
    QString betreff;
    QDateTime erinnerung;  // invalid when the reminder is off
};

// The rows in table order; deleted entries are left out, as are (lists 0, 2, 3) follow-ups
// whose reminder is off. `nuser` > 0 keeps only that owner's entries.
std::vector<UwvlZeile> uwvlListe(db::Database& db, qint64 nid, int nparam, int nmsgtype = 101, int nuser = 0);

// The captions of the list's columns, the hidden id last not counted.
QStringList uwvlSpalten(int nparam);

}  // namespace mivo::office
