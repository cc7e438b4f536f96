#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::masters {

// The contacts list and the branches list of an address without widgets.

// The sort column and direction of a list while its form is open.
struct SubadressenSortierung {
    int norderfield = 0;  // 0: none chosen yet
    QString norder;       // "ASC", "DESC" or empty (ascending)
    // A column clicked (lNoChanges false) or the list rebuilt as it stood (true).
    void anwenden(int spalte, bool lNoChanges);
    bool absteigend() const { return norder == QLatin1String("DESC"); }
};

struct SubadressZeile {
    QString text;      // contacts: salutation, title and search term; branches: search term
    QString telefon;
    QString position;  // contacts only
    qint64 id = 0;
};

// The stored contacts (adr_nadrid = nadrid) or branches (adr_nzentrale = nadrid) in the order
// of the sorting; an empty list stands for "Keine Ansprechpartner" / "Keine Filialen".
std::vector<SubadressZeile> subadressenLesen(db::Database& db, qint64 nadrid, bool filialen,
                                             const SubadressenSortierung& sortierung);
QString keineSubadressen(bool filialen);

enum class Zuordnung { Zugeordnet, Abgelehnt, KeineWahl, NichtGefunden };
// "Hinzufügen": makes the chosen address a contact or branch of nadrid with `firma` as its
// firm name and stores it at once; asks before taking it from another main address or head
// office. The messages are shown here.
Zuordnung subadresseZuordnen(db::DataSession& session, qint64 nadrid, qint64 gewaehlt, bool filiale,
                             const QString& firma);

enum class Entfernung { Geloescht, Geloest, Belassen };
// "Löschen": deletes the contact or branch, or on a second question only detaches it.
Entfernung subadresseEntfernen(db::DataSession& session, qint64 id, bool filiale, int* geloescht = nullptr);

}  // namespace mivo::masters
