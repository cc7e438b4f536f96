#pragma once

#include "exchange/cad/GaebSeite.h"

#include <QByteArray>

namespace mivo::exchange::cad {

// The GAEB 90 reader: fixed 80-column records in code page 850 (groups, items, hint texts,
// contract conditions and the header records). Quantities keep their three decimals.
GaebLesung gaeb90(const QByteArray& inhalt);

// The parts of a raw ordinal number after the OZ mask (counts of "1", "2", "P", "I"): the
// group's or item's number and level, the group's parent.
struct Gaeb90Ordnung {
    QString nummer;
    QString eltern;  // groups only
    int level = 0;
};
Gaeb90Ordnung gaeb90Ordnung(const QString& maske, const QString& roh, bool position);

}  // namespace mivo::exchange::cad
