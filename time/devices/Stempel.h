#pragma once

#include <QDateTime>
#include <QString>

#include <QStringList>

#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::devices {

// One stamp a terminal or machine hands back: a badge (or personnel number) at a moment.
struct Stempel {
    QString ausweis;
    QDateTime zeit;
    QString quelle;  // the terminal's or machine's name, for the log
};

// Books one stamp as come or go; empty on success, else the German reason (nothing written).
using Stempelbuchung = std::function<QString(db::DataSession&, const Stempel&)>;

// The booking service the terminals' stamps go through; the time subsystem fills it. Unfilled,
// every stamp is refused with kStempelbuchungNichtVerfuegbar.
Stempelbuchung& stempelbuchung();
inline const char* const kStempelbuchungNichtVerfuegbar = "Die Buchung von Kommen und Gehen ist nicht verfügbar";

// Books stamps in order through the hook; the German reason of each refused one.
struct Stempelbericht {
    int gebucht = 0;
    QStringList fehler;
};
Stempelbericht stempelBuchen(db::DataSession& session, const std::vector<Stempel>& stempel);

}  // namespace mivo::time::devices
