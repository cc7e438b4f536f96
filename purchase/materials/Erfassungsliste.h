#pragma once

#include "purchase/materials/Kostensummen.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::materials {

// The set of lines the capture form works on, fixed when it opens: an order (or project), one
// position of an order (its lines whatever document they are charged to), or an incoming invoice.
struct Erfassungsmodus {
    qint64 naufid = 0;
    qint64 nadtid = 0;
    qint64 nergid = 0;
    bool rechnung() const { return nergid != 0; }
    bool position() const { return !rechnung() && nadtid != 0; }
};

// One row of `curstueckliste`.
struct ListenZeile {
    QString artikel;  // the line's text, or the article's short text when it has none
    db::Decimal laenge, breite, gewicht, menge;
    QString lieferant;
    db::Decimal ek;     // price per price unit
    db::Decimal preis;  // price per piece for post-costing (the net price when that is 0)
    db::Decimal gesamtgewicht, gesamt;
    QString notiz;
    qint64 maf_nid = 0, maf_nartid = 0, maf_nadrid = 0, maf_ngrpid = 0;
    int einTyp = 0;    // kind of the price unit, 0 without one
    QString einheit;   // name of the quantity unit
    QString kategorie; // name of the cost type
    int grpArt = 0;    // kind of the cost type, 0 without one
};

struct Listenfilter {
    qint64 kostenart = 0;  // "Filter": 0 = all
    QString suchen;        // "Suchen": in text, supplier or note, ignoring case
};

// The lines of the set in key order, without the interim lines of an unfinished invoice check.
std::vector<ListenZeile> erfassungsliste(db::Database& db, const Erfassungsmodus& modus, const Listenfilter& filter = {});

std::vector<KostenZeile> kostenzeilen(const std::vector<ListenZeile>& liste);

// ROUND(quantity × price, 2), the cost of a line as list, totals and post-costing take it.
db::Decimal zeilenkosten(const db::Decimal& menge, const db::Decimal& preis);

}  // namespace mivo::purchase::materials
