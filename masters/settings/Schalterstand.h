#pragma once

#include "masters/settings/Schalterkatalog.h"

#include <QString>
#include <optional>
#include <vector>

namespace mivo::masters::settings {

// A catalogue as a form holds it: the rows with their ticks, and per row the stored text as
// this form last read or wrote it. Only rows changed here, and rows stored as neither "1"
// nor "0", are written, so that a switch another workstation saved meanwhile stays as it is.
struct Schalterstand {
    std::vector<Schalter> zeilen;
    std::vector<std::optional<QString>> bekannt;

    // Index of the row with this key (case-insensitive), -1 when none.
    int zeileVon(const QString& key) const;
    // The value a row is written with: "1" ticked, else "0".
    static QString wert(bool ein) { return ein ? QStringLiteral("1") : QStringLiteral("0"); }
};

// A row with an empty key or the placeholder of "Alle" is neither read nor written.
bool gespeichert(const Schalter& s);

// The stored text of a row now, from its file or the local table.
std::optional<QString> jetztGespeichert(const Schalter& s);

// Reads every row's stored text and ticks it when it begins with "1".
Schalterstand schalterLaden(std::vector<Schalter> zeilen);

// Building the switch catalogue of the system settings form: a missing `lagerbuchenls` is
// stored as "1" first (a stored "0" stays); then every row is read.
Schalterstand systemSchalterOeffnen(std::vector<Schalter> zeilen);

struct Schreibzeile {
    int zeile = 0;
    QString wert;
};
struct Schalterplan {
    std::vector<Schreibzeile> schreiben;  // in catalogue order
    std::vector<int> konflikte;           // changed here and elsewhere meanwhile
};

// What a save writes, read against the stored texts of this moment.
Schalterplan schalterPlanen(const Schalterstand& stand);

// The question naming the rows changed on both sides; empty when there are none.
QString konfliktFrage(const Schalterstand& stand, const Schalterplan& plan);

}  // namespace mivo::masters::settings
