#pragma once

#include "platform/db/Decimal.h"

namespace mivo::db {
class Cursor;
}

namespace mivo::purchase {

// The totals of the page "Daten" over the document's buffered positions (changes not yet
// stored and cancelled positions count, deleted ones not); with no position each is 0.
struct Kopfsummen {
    db::Decimal bestellt;   // Σ round(quantity × price, 2), less discount, plus freight
    db::Decimal geliefert;  // the same with the delivered quantity
    db::Decimal festpreis;  // Σ round(quantity × price, 2), without discount and freight
    bool hatFestpreis = false;
};
Kopfsummen kopfsummen(const db::Cursor& positionen, qint64 besid, const db::Decimal& rabatt, const db::Decimal& fracht);

// The position number that marks the fixed-price position (a no-break space).
inline const QChar kFestpreisNummer = QChar(0x00A0);

// Ticking "Festpreis": every other position's price and price before discount become 0, a
// position "Festpreis" of quantity 1 is appended, and the positions are stored. False with
// the message shown when storing failed (the buffers keep the changes).
bool festpreisAnlegen(db::Cursor& positionen, qint64 besid);
// Leaving the amount box: the fixed-price position takes the amount as its prices and is stored.
bool festpreisBetrag(db::Cursor& positionen, qint64 besid, const db::Decimal& betrag);
// Unticking "Festpreis": the fixed-price position is deleted in the buffer and stored with the
// document; the other positions keep their prices of 0. False when there was none.
bool festpreisEntfernen(db::Cursor& positionen, qint64 besid);

}  // namespace mivo::purchase
