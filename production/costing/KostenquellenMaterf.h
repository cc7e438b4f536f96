#pragma once

#include "production/costing/KostenquellenDaten.h"

// Working copies of cost lines (`materf`) with their incoming invoice, supplier and article,
// the defaults of units and prices applied; `materf` itself is never changed.
namespace mivo::production::costing::quellen {

struct Materfzeile {
    qint64 nid = 0, position = 0, einheit = 0, einheit2 = 0, ergid = 0, artikel = 0, grpid = 0;
    Decimal menge, preisf, preis, ek, gewicht, tz, rab, lz, sz, tza, tzb;
    QString bez, langtext;
    // The incoming invoice, when the line names one that exists.
    bool mitRechnung = false, gutschrift = false;
    QString rgnr;
    QDate rgdatum;
    Decimal rgRabatt;
    // Supplier of the invoice; article of the line.
    QString match;
    Decimal zuschlag, aufschlagVk;
    bool elektroteil = false;
};

enum class Zeilenart { ausser_sollwerte, istwerte, sollwerte };  // maf_nergid not -2, -1, -2

// The lines of the call: with a position given those of the position; else those of the
// family documents without position (a line of no document by its invoice's document) and
// those of the positions of the list, each once. An empty unit or second unit becomes the
// piece unit and an empty post-costing price the price; a line whose unit or second unit names
// no existing unit is left out.
std::vector<Materfzeile> materfLesen(Kontext& k, Zeilenart art);

}  // namespace mivo::production::costing::quellen
