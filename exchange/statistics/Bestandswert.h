#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::statistics {

// A: the key figures' valuation; B: the open-items overview's (only lots on an existing stock
// place with a unit value, the sum not rounded; bookings of every date, `auf_lteil` not read).
enum class Bewertung { A, B };

// One stock lot of a stock article that is neither kind 3 nor 4.
struct Lagerposten {
    QString nr, bezeichnung;  // art_nnr, art_ckbez
    QDate datum;              // ala_ddatum
    db::Decimal bestand, wert, summe;  // stock, unit value, stock × unit value
    qint64 artid = 0;
};
std::vector<Lagerposten> lagerposten(db::Database& database, Bewertung bewertung);
// The sum of the lots; rounded to 2 decimals in A. It does not depend on a key date.
db::Decimal lagerwert(const std::vector<Lagerposten>& posten, Bewertung bewertung);

// One order position in work: booked labour on it and still open.
struct Teilfertigposition {
    QString nr;          // order number "/" position number
    db::Decimal menge;   // open quantity: the smaller of not delivered and not invoiced, may be negative
    db::Decimal vkpreis, wert, summe, material, lohn;  // unit sales price, unit value, menge × wert, per unit
    db::Decimal geliefert, berechnet, lohnGesamt;      // as the position holds them; the position's whole labour
    qint64 aufid = 0;
};
// In A only bookings on working days up to `stichtag` count and orders marked to be left out
// of work in progress are skipped.
std::vector<Teilfertigposition> teilfertigPositionen(db::Database& database, Bewertung bewertung, const QDate& stichtag);
// The sum of the positions' values, not rounded.
db::Decimal teilfertigWert(const std::vector<Teilfertigposition>& positionen);

}  // namespace mivo::exchange::statistics
