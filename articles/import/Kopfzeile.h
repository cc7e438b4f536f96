#pragma once

#include <QString>

namespace mivo::articles {

// The role of a spreadsheet column by its header text (trimmed), the first fitting rule
// deciding: so a header naming both Rabatt and Werkstoff is a discount, one naming both
// Preisgruppe and Zeichnung a price group.
enum class Spalte {
    Keine,
    Matchcode,
    Nummer,
    BestellNummer,
    Bezeichnung1,
    Bezeichnung1UndMatchcode,
    Bezeichnung2,
    Bezeichnung3,
    Rabatt,
    Werkstoff,
    Laenge,
    Breite,
    Staerke,
    Aussen,
    Handelsgewicht,
    Erloescode,
    Verkaufspreis,
    Verkaufspreis2,  // recognised, not imported
    Einkaufspreis,
    Listenpreis,
    Gewicht,
    Flaeche,
    Gewichtsart,
    Preiseinheit,
    Mengeneinheit,
    Preisgruppe,
    Zeichnung,
};
Spalte spalteFuer(const QString& kopf);

// The weight kind named by a cell (1 per piece … 4 specific weight), 0 when it names none.
int gewichtsartAus(const QString& text);

}  // namespace mivo::articles
