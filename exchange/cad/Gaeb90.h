#pragma once

#include "exchange/cad/GaebSeite.h"

#include <QIODevice>

namespace mivo::exchange::cad {

// The GAEB 90 reader: fixed 80-column records in code page 850 (groups, items, hint texts,
// contract conditions and the header records), read record by record. Quantities keep their
// three decimals. A record that cannot be read (control characters, more than 80 columns, no
// record kind, a running number missing where the file carries them) reads nothing and names
// its line; `datei` names the file in that message.
GaebLesung gaeb90(QIODevice& quelle, const QString& datei);

// The parts of a raw ordinal number after the OZ mask (counts of "1", "2", "P", "I"): the
// group's or item's number and level, the group's parent.
struct Gaeb90Ordnung {
    QString nummer;
    QString eltern;  // groups only
    int level = 0;
};
Gaeb90Ordnung gaeb90Ordnung(const QString& maske, const QString& roh, bool position);

}  // namespace mivo::exchange::cad
