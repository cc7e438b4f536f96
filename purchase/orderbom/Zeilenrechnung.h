#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::orderbom {

// What the recalculation of one line reads: the line's dimensions (mm), weight, price per price
// unit and quantity, and of its component article (when it has one) the weight kind, the weight
// per unit and the unit type of its price unit; without an article the unit type of the line's
// own price unit (0: none).
struct Zeilenwerte {
    db::Decimal breite, laenge, staerke;
    db::Decimal gewicht;  // stu_ngew as entered or stored
    bool gewichtManuell = false;
    db::Decimal ek;       // stu_nek
    db::Decimal menge;    // stu_nmenge
    bool artikel = false;
    int gewichtsart = 0;  // art_ngewart
    db::Decimal artikelgewicht;  // art_ngew
    int einheitTyp = 0;   // ein_ntyp of the price unit
};

struct Zeilenergebnis {
    QString abmessungen;        // the composed text; empty: the line keeps its own
    db::Decimal gewicht;        // kg per piece (stu_ngew when recomputed, else as entered)
    bool gewichtNeu = false;    // stu_ngew is to be written
    db::Decimal einheiten;      // p: price units in one piece
    db::Decimal stueckpreis;    // stu_npreis, at 4 decimals (the field keeps 2)
    db::Decimal gesamt;         // piece price x quantity, 2 decimals
    db::Decimal gesamtgewicht;  // quantity x weight, 2 decimals
};

// The line recalculation `kalkulieren`.
Zeilenergebnis kalkulieren(const Zeilenwerte& w);

// The sort number of a position text: its leading whole number ("12" -> 12, "10a" -> 10),
// 0 for an empty or non-numeric text.
int sortnummer(const QString& positionstext);

// Quantity for a purchase or burn position: line quantity x number of assemblies, a header
// quantity of 0 counting as one assembly, rounded to 2 decimals.
db::Decimal belegmenge(const db::Decimal& zeilenmenge, qint64 baugruppen);

// The part marking of a purchase position: order number, the last 8 characters of the trimmed
// drawing number and the position text, joined by "-", each without trailing blanks.
QString bauteilkennung(const QString& auftragsnummer, const QString& zeichnung, const QString& position);

// The burnt share of the order in percent, one decimal: over the stored lines of all its order
// bills of material with dispatch id 8, the quantity of the burnt ones over all; 0 without.
db::Decimal gebranntAnteil(db::Database& db, qint64 aufid);

// Numbers of the grid: exact products, rounded half away from zero.
db::Decimal mal(const db::Decimal& a, const db::Decimal& b);
db::Decimal gerundet(const db::Decimal& a, int stellen);

}  // namespace mivo::purchase::orderbom
