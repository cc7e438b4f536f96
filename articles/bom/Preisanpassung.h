#pragma once

#include "articles/bom/Zeilenpreise.h"
#include "platform/db/Decimal.h"

#include <QString>

#include <utility>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// One line of the owner's bill of material as the price adjustment lists it.
struct AnpassZeile {
    qint64 stuid = 0;
    QString pos;
    QString nr;           // the component's number; empty for a free-text line
    QString bezeichnung;  // the line's own text, else the component's short name
    Decimal menge;
    Decimal ek;           // stu_nek, purchase price per price unit
    Decimal stammEk;      // the component's master price with surcharge; 0 for a free-text line
    bool komponente = false;
};

// The live lines of the owner in the line buffer (sub-lines of assemblies included), in the
// buffer's order.
std::vector<AnpassZeile> anpassZeilen(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer = {});

// The price changed by the percentage (-10 lowers by a tenth), to two decimals.
Decimal umProzent(const Decimal& ek, const Decimal& prozent);

// Writes the given purchase prices into their lines of the buffer where they differ and
// recalculates every line of the owner (`mat_kalkulieren`), so that the unit prices follow.
// The buffer's current line stays current. Gives the number of prices changed; commits
// nothing.
int preiseAnpassen(db::DataSession& session, qint64 owner, const std::vector<std::pair<qint64, Decimal>>& preise,
                   const Seitenpuffer& puffer = {});

}  // namespace mivo::articles::bom
