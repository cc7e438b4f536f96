#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <vector>

namespace mivo::db {
class Cursor;
class Database;
}  // namespace mivo::db

namespace mivo::sales::projectcalc {

using db::Decimal;

// One bill-of-material line of a calculation as its values are read.
struct Zeileneingabe {
    Decimal menge, ek, preis, kalk1, kalk2, gewicht, beschichtung;
    bool stunden = false;  // the line's unit is of kind 5 (hours)
};
// Its values, each rounded to 2 decimals.
struct Zeilenwerte {
    Decimal ek;            // purchase value: ek × quantity
    Decimal vkVorZuschlag; // price × quantity
    Decimal vk;            // that × the sales surcharge factor
    Decimal beschichtung;  // weight × coating cost per kg × quantity
    Decimal gewicht;       // weight × quantity
    Decimal gewichtspreis; // that × the weight factor
    Decimal stunden;       // the quantity of a line in hours, else 0
};
Zeilenwerte zeilenwerte(const Zeileneingabe& z);

// The sums of one category (`curartgrp`): a cost type, an article folder or "sonstiges" (id 0).
struct Kategoriesumme {
    qint64 id = 0;
    QString kategorie;
    Decimal ek, vk, gewicht, stunden;
};

// One line with a component article (`curbericht1`).
struct Berichtszeile {
    qint64 kategorieId = 0;
    QString kategorie;
    Decimal menge;
    QString artikel, text;  // the component's short name, the line's text
    Decimal breit, hoch, tief;
    Decimal ek, vk, gewicht, beschichtung, gesamt, lohnkosten, gewichtspreis;
    QString bemerkung;
    Decimal stunden;
};

struct Kalkulationsuebersicht {
    std::vector<Kategoriesumme> kategorien;  // ascending by id
    std::vector<Berichtszeile> bericht;      // by category id, then in the lines' order
    Kategoriesumme summe;                    // the four sums over every line
};

// The lines of `artnid` in the buffer `zeilen`, grouped by cost type, or, when the cost types
// offered are none, by the folder their component article is filed in. With a plant `werk`
// only the cost types filed in that plant's cost-type folders are offered; a line's cost type
// is named from all cost types either way. A line without a category falls into "sonstiges".
Kalkulationsuebersicht kalkulationsuebersicht(db::Database& database, const db::Cursor& zeilen, qint64 artnid, qint64 werk);

}  // namespace mivo::sales::projectcalc
