#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::invoices {

// One row of the cost grid: the lines of one cost type, calculation factor and discount.
struct Kostengruppe {
    QString kostenart;  // `grp_cbez`, "sonstiges" without cost type
    db::Decimal summe;  // Σ r2(quantity × price before discount)
    db::Decimal rabatt;
    db::Decimal gesamt;  // Σ r2(quantity × post-costing price)
};

// The control of an invoice against its cost lines (`refreshtotal`).
struct Kostenuebersicht {
    std::vector<Kostengruppe> gruppen;
    db::Decimal kontrollsumme;     // Σ "Gesamt"
    db::Decimal abzueglichRabatt;  // the invoice discount on every line but freight and difference
    db::Decimal brutto;            // each line with its own VAT rate, else rate 1
    int zeilen = 0;
};

// Over the invoice's cost lines (`maf_nergid`), leaving out the interim lines of an unfinished
// invoice check; `rabatt` is the invoice's discount, `satz1` its VAT rate 1. A line's cost is
// r2(quantity × `maf_npreisf`), a post-costing price of 0 read as `maf_npreis`.
Kostenuebersicht kostenuebersicht(db::Database& db, qint64 ergid, const db::Decimal& rabatt, const db::Decimal& satz1);

}  // namespace mivo::purchase::invoices
