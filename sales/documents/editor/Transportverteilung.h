#pragma once

namespace mivo::sales {

class SalesDocument;

inline const char* const kVerteilenFrage = "Nach Preis verteilen = Ja, nach Gewicht =Nein";
inline const char* const kVerteilenTitel = "Verteilen";

// The document's transport costs `auf_ntk` spread into the counting positions' transport shares
// `adt_ntk` (each rounded to 2 decimals, prices recomputed by the unit-price rule): by price in
// proportion to the line values, or by weight per kilogram of the header's total weight. What
// rounding leaves over goes to the first counting position with a quantity. The positions'
// buffers change; the save commits them. False when nothing was spread (no value, no weight).
enum class Verteilung { NachPreis, NachGewicht };
bool transportVerteilen(SalesDocument& doc, Verteilung art);

// Leaving the transport-cost box: only when the user changed it, the price-changed mark is set
// and the question "by price or by weight" decides the spread. True when positions changed.
bool transportkostenVerlassen(SalesDocument& doc, bool geaendert);

}  // namespace mivo::sales
