#pragma once

#include "sales/followup/PosZaehlung.h"
#include "sales/receivables/Positionspruefung.h"

#include <QtGlobal>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// `pos_pruefen(order, 0, 11, false, false, true)`: the position check of an order in key-date
// mode. It counts, by the rule of the check on the tables, only the successors present in the
// caller's copies (`kopien`: documents booked up to the key date and their positions, with
// every field of the tables) and writes the delivered, invoiced, coated and called-off
// quantities into the position copy; the tables stay untouched. Returns the copied positions
// whose quantities changed.
int pos_pruefen_stichtag(db::Database& database, const PosQuelle& kopien, qint64 aufid);
// The same for several orders at once (one read and one aggregate per link field for all).
int pos_pruefen_stichtag(db::Database& database, const PosQuelle& kopien, const std::vector<qint64>& auftraege);

// The position check in the two forms the open-orders list asks for: `pos_pruefen` of an order
// in the tables and the key-date mode above; for the list's registry (setPositionspruefung).
offene::Positionspruefung positionspruefungFuerListen();

}  // namespace mivo::sales::followup
