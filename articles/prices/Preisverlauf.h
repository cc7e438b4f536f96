#pragma once

#include "articles/prices/Liste.h"

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

// The price per kilogram of a position: its price over its weight, rounded to 2 decimals; the
// price itself when the weight is 0.
db::Decimal preisProKg(const db::Decimal& preis, const db::Decimal& gewicht);

// Every purchase position of the article in documents of any kind, of one supplier only when
// `lieferant` is not 0; delivery date descending, then document date descending. Columns: "Nr",
// "Lieferant", "Bestelldatum", "Liefertermin", "Länge", "breite", "stärke", "Abmessungen",
// "Preis", "Preiseinheit", "gewicht", "Preis per Kg".
Liste preisverlauf(db::Database& db, qint64 artikel, qint64 lieferant = 0);

// The article's short name, empty when it is gone.
QString artikelKurzname(db::Database& db, qint64 artikel);

}  // namespace mivo::articles::prices
