#pragma once

#include <QString>

namespace mivo::purchase::orderbom {
class Auftragsstueckliste;
}

namespace mivo::purchase::bomoutputs {

// The costing of a position: the first article of kind 4 bound to it; 0 when there is none.
qint64 kalkulationDerPosition(orderbom::Auftragsstueckliste& bom, qint64 adtid);

// "aus Kalkulation" with the position the picker returned: a copy of the position's costing
// (lines and set times) is added to the open order BOM, the copy's article row is deleted, and
// the lines are shown again. A position of 0 or below changes nothing; without costing
// "keine Kalkulation gefunden". The line table is committed before, everything else in one
// transaction. False when nothing was taken over.
bool ausKalkulation(orderbom::Auftragsstueckliste& bom, qint64 adtid);

// "in Kalkulation": the costing of the order BOM's position (made of kind 4 when missing) gets
// exactly the order BOM's lines and set times in place of its own; the order BOM is committed
// first and keeps its lines. Without a position "Bitte wählen Sie eine Position aus". The
// copied set times and sub-lines point to the copied lines. One transaction.
bool inKalkulation(orderbom::Auftragsstueckliste& bom);

}  // namespace mivo::purchase::bomoutputs
