#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

// One existing successor the picker offers.
struct Nachfolger {
    qint64 id = 0;        // auf_nid, carried, not shown
    QString vorgang;      // the kind's text
    QString nr;           // auf_cfaufnr
    QDate datum;          // auf_deing
    QString kunde;        // adr_cmatch of the document's address
    QDate lieferende;     // auf_dldate
    db::Decimal wert;
};

// The successor picker's content: the documents of the target kind in the source's family.
struct Nachfolgerliste {
    bool quelleGefunden = false;
    db::Decimal gesamtwert;  // the source's auf_nwertv
    db::Decimal summe;       // sum of the listed values
    db::Decimal restwert;    // gesamtwert - summe
    std::vector<Nachfolger> zeilen;  // by id
};

// The target kind that stands for the production order: orders (11) with auf_lprod set.
inline constexpr int kProduktionsauftrag = 2011;

// The documents of `zielArt` in the family of `quelle` (the family routine's documents and
// every document whose auf_ndach is the source), the source itself left out. Target 2011 asks
// for orders with the production flag, every other kind for documents without it. A document
// counts with its value: the sum of round(quantity x price, 2) over its positions that are not
// alternative, cancelled, internal or optional subtotals, less the document's separate discount
// and its deducted down-payment invoices, rounded to cents; a document with no such position is
// not listed.
Nachfolgerliste nachfolgerliste(db::Database& database, qint64 quelle, int zielArt);

}  // namespace mivo::sales::followup
