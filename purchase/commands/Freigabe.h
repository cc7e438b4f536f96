#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::db {
class Cursor;
class Database;
}

namespace mivo::purchase::commands {

// "Freigegeben" or "Freigabe entfernt"; with a value " für " and the value with thousands
// separators and two decimals, directly followed by the currency text.
QString freigabeText(bool frei, const db::Decimal* wert, const QString& waehrung);

// The short name of the document's currency, "€" without one or with an empty name.
QString bestellWaehrung(db::Database& database, qint64 waeid);

// The release mark of the buffered document changed to `frei`: under "Bestellwert für Freigabe"
// not 0 the stored document's value goes into `bes_nfreiwert` (0 when removed) and the journal
// text names it; the journal entry of kind 121 is written at once. Returns the journal text.
QString freigabeGeaendert(db::Database& database, db::Cursor& bestell, bool frei);

}  // namespace mivo::purchase::commands
