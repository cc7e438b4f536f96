#pragma once

#include "platform/db/Decimal.h"

#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

struct WertPosition {
    db::Decimal menge;
    db::Decimal preis;  // final price per quantity unit (`bdt_npreis`)
};

// Document value `bes_ngeswert`: each quantity × price rounded to cents, the sum less the
// document discount in percent rounded to cents, plus the freight. Cancelled positions count.
db::Decimal bestellwert(const std::vector<WertPosition>& positionen, const db::Decimal& rabattProzent,
                        const db::Decimal& fracht);

// `BestellWert`: the value of the stored document and its stored positions; 0 without document.
db::Decimal BestellWert(db::Database& database, qint64 besid);

}  // namespace mivo::purchase
