#pragma once

#include "platform/db/Decimal.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase::positions {

// Opening of `serials` (position, quantity): the session's cursor `serials` holds the position's
// rows, and every running number from 1 to the whole quantity that no row carries yet gets an
// appended row; rows above the quantity stay. False with "interner Fehler" when the position
// does not exist.
bool positionsserienOeffnen(db::DataSession& session, qint64 bdtid, const db::Decimal& menge);

}  // namespace mivo::purchase::positions
