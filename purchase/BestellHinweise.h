#pragma once

#include "masters/WichtigeHinweise.h"

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// The window of important notes over the page "Daten".
using BestellHinweise = masters::WichtigeHinweise;

// An order shows the supplier's important notes marked for purchase orders, every kind the
// document's own important notes; notes without text are left out.
BestellHinweise bestellHinweise(db::Database& database, int kind, qint64 lieferant, qint64 besid);

}  // namespace mivo::purchase
