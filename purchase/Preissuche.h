#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// The supplier's price of an article as a purchase position takes it.
struct Lieferantenpreis {
    bool gefunden = false;
    db::Decimal npreis2, npreiso, npreis, nrab, ntz, ntza, ntzb;
    db::Decimal npreis2w, npreisow, npreisw, ntzaw, ntzbw;  // times the currency factor
    QString cartnr;
    int nvpe = 1;
    QString ckbez, mbez, mzinfo;
};

// `preis_suchen`: the supplier's price row (`artlief`) of the article; with a quantity the row
// whose minimum order quantity is the highest not above it, else the row of the lowest minimum.
// Nothing found: `gefunden` false and every value empty.
Lieferantenpreis preisSuchen(db::Database& database, qint64 article, qint64 supplier, const db::Decimal& menge = {},
                             const db::Decimal& faktor = db::Decimal(1));

}  // namespace mivo::purchase
