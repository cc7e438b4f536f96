#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// "Neue Serien-nr. vergeben". Current mode (feature switch "Alte Seriennummernverwaltung" "0"):
// asks for the count (the position's quantity proposed), picks the folder of type 5001 ("SER1";
// one folder is taken without asking) and checks right 1 on its key. The numbers are then drawn
// from the folder's range, filed in the folder and linked to document, position and master
// article inside the editor's save transaction: a failed save or "Abbrechen" draws and keeps
// nothing. Old mode: the editor is saved, the folder picked and checked, and the serial-number
// form opened for one new number. The global `akt_ckey` is restored on every way out. True when
// numbers were ordered (current mode) or the form was opened (old mode).
bool neueSeriennummern(PositionEdit& edit);

// The numbers ordered in this editor that the next save draws.
int offeneSeriennummern(const PositionEdit& edit);

// `Seriennummer(position)`: `adt_cser` of the position lists its serial numbers (the buffers'
// assignments winning over the stored ones), in key order, separated by ", ", cut to the field's
// 50 characters; written into the session's buffer of the position.
void seriennummer(db::DataSession& session, qint64 adtid);

// The cursors of the numbers and folder links drawn by a save: these names, "_" and a sequence.
inline constexpr const char* kNeueSeriennummern = "neue_seriennr";
inline constexpr const char* kNeueSerienOrdner = "neue_seriennr_ordner";

}  // namespace mivo::sales
