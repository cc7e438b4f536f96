#pragma once

#include "masters/settings/Schalterstand.h"

#include <QString>
#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters::settings {

// One value page of the system settings form as the save sees it, in save order.
struct Seitenschritt {
    QString seite;
    // Empty when the page's values can be written, else the German message (e.g. the invalid
    // time of a surcharge band). Runs for every page before anything is written.
    std::function<QString()> pruefen;
    // Writes the page; empty on success, else the message naming the file or key.
    std::function<QString()> schreiben;
};

// "OK" and "Speichern" of the system settings form. Every page is checked first, then the
// switches, the files and the switches changed on both sides (which are named and asked
// about); only then anything is written: the catalogue (feature switches first), the pages,
// the resource checks, the restart message, the refresh requests and the reload of the
// settings cache. A check that fails, a No to the question or a failed write ends the save
// with its message; false then, and the form stays open.
bool syseinstSpeichern(db::Database& db, Schalterstand& stand, const std::vector<Seitenschritt>& seiten);

}  // namespace mivo::masters::settings
