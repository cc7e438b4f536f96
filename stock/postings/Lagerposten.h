#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::stock::postings {

// One row of the manual posting's parcel list: a parcel of the article with stock, on any place.
struct Lagerposten {
    qint64 alaid = 0;
    qint64 platzid = 0;
    QString lagerort;  // lpl_cbez
    db::Decimal laenge, breite, staerke;  // the article's thickness where the parcel has none
    db::Decimal mindestbestand, bestand;
    QString charge, details;
    db::Decimal preis;  // the article's current purchase price
};

// The parcels of the article whose stock is not 0, ordered by place name, length, width.
std::vector<Lagerposten> lagerposten(db::Database& db, qint64 artikel);
// "Gesamtbestand": the sum of the listed stock.
db::Decimal gesamtbestand(const std::vector<Lagerposten>& liste);

}  // namespace mivo::stock::postings
