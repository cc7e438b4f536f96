#pragma once

#include "platform/db/Decimal.h"
#include "purchase/orderbom/Raster.h"

#include <QString>

#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::orderbom {

// What the documents made from order-BOM lines share, whether from one order BOM's grid or from
// the BOMs marked in their list.

// The pick list `curauswahl` over the rows, every row ticked, and the ticked line ids read back.
void auswahlFuellen(db::DataSession& s, const std::vector<const Rasterzeile*>& zeilen);
std::vector<qint64> angekreuzt(db::DataSession& s);

// A burn document's header: the order's `auf_` fields but those a copy does not take over.
void brennkopfUebernehmen(const db::Cursor& auftrag, db::Cursor& beleg);

// One position of a burn document; `menge` is the document quantity already.
struct Brennzeile {
    qint64 stuId = 0, artikel = 0;
    QString artname, cartbez, cabmess, cwerks, mtext, zeichnung;
    db::Decimal menge, breite, hoch, tief, dick;
};

// Appends the positions 001, 002, ... to the burn document and links each line to its position.
void brennpositionenAnlegen(db::DataSession& w, qint64 aufId, const std::vector<Brennzeile>& zeilen);

}  // namespace mivo::purchase::orderbom
