#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// One row of the page "Aktivitäten": the tasks of the document, one per date, time and subject.
struct BestellAufgabe {
    qint64 nr = 0;  // one task of the group
    QDate datum;
    QString uhrzeit;
    QString text;
};

// The document's tasks (`auf_nbesid`), one row per distinct date, time and subject, newest first.
std::vector<BestellAufgabe> bestellAufgaben(db::Database& database, qint64 besid);

// "Löschen" on the page: after "Wirklich löschen" the task is deleted and stored at once, also
// when the document is cancelled later. True when deleted.
bool bestellAufgabeLoeschen(db::Database& database, qint64 aufgabe);

}  // namespace mivo::purchase
