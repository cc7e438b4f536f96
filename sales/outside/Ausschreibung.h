#pragma once

#include "platform/db/Decimal.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

// What the tender viewer (GAEB 90, GAEB 2000, GAEB XML) leaves for the take-over: the header
// and the bill of quantities in file order. The viewer belongs to the tender and CAD files
// subsystem and is reached through this registry.
namespace mivo::sales::outside {

struct AusschreibungsZeile {
    QString projekt;     // cProjekt: project name
    QString name;        // cName: project label
    QString eltern;      // nid: ordinal of the parent group, e.g. "01.02."
    QString bez;         // cBez: title of the parent group (a GAEB 90 item's own short text once read)
    QString ordinal;     // nUid: the row's own ordinal, e.g. "01.02.0010."
    QString kurztext;    // cKurzText
    QString text;        // cText
    db::Decimal menge;   // dMenge, two decimals
    QString einheit;     // nME: unit text
    bool alternativ = false;  // an item that does not count in the total
    int level = 0;            // depth, 0 = top
    bool gruppe = false;
    int auswahl = 0;          // nAuswahl: free for the caller (the take-over numbers the rows)
};

struct Ausschreibung {
    // The header row by the names of the `aufgaeb` fields from `agb_cnameprj` to `agb_clblboq`.
    QHash<QString, QString> kopf;
    std::vector<AusschreibungsZeile> zeilen;
};

// The viewer `gaeb2`: modal, lets the user choose the file; nullopt when cancelled or no file chosen.
using Ausschreibungsleser = std::function<std::optional<Ausschreibung>(db::DataSession&)>;
void setAusschreibungsleser(Ausschreibungsleser leser);
const Ausschreibungsleser& ausschreibungsleser();

}  // namespace mivo::sales::outside
