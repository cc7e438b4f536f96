#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters::settings {

// Deletes machine or vehicle records through the person delete rules of the navigator (its
// questions, the administrator and the logged-in user refused, day plans and folder
// assignments with them); gives back the ids it did not delete. Filled by app/.
using RessourcenLoeschen = std::function<std::vector<qint64>(db::Database& db, const std::vector<qint64>& ids)>;
void setRessourcenLoeschen(RessourcenLoeschen loeschen);
const RessourcenLoeschen& ressourcenLoeschen();

// What the resource checks did.
struct Ressourcenergebnis {
    QStringList aufEinGesetzt;  // switches written as "1" because the user kept the resources
    QString fehler;             // a write that failed, naming the file; the save stops
};

// The checks of `pl_maschinen` and `pl_fahrzeuge` after the switches were written: a switch
// stored "0" while such records exist asks whether to delete them; Yes deletes them through
// ressourcenLoeschen() and lists the refused ones, No writes the switch as "1".
Ressourcenergebnis ressourcenPruefen(db::Database& db);

}  // namespace mivo::masters::settings
