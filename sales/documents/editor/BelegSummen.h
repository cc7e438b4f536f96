#pragma once

#include "sales/documents/Auftragswert.h"
#include "sales/documents/editor/SalesDocument.h"

namespace mivo::sales {

// The header's total boxes as `awert` and `restwert` leave them.
struct BelegSummenAnzeige {
    db::Decimal summe;            // "Summe" (auf_nwert)
    db::Decimal transportkosten;  // "Transportkosten" (auf_ntk)
    db::Decimal zeitStunden;      // "Zeit (Std)": set times in minutes / 60, 2 decimals
    db::Decimal gewicht;          // "Gewicht (kg)" (afz_ngesgew unless entered by hand)
    db::Decimal flaeche;          // "Fläche (qm)"
    bool restwertGezeigt = false; // kinds 11, 114, 14, 13, 51
    db::Decimal restNetto, restBrutto;
};

// The counting positions' set time in minutes (unit time × quantity + set-up time), as stored
// in auf_nzeit.
db::Decimal sollzeitMinuten(db::Database& database, qint64 naufid);

// `awert([store])`: the totals recomputed (stored at once with store) and the boxes' values.
BelegSummenAnzeige awert(SalesDocument& doc, bool store = false);
// `refreshzahlungen`: the open amounts and the payments list of an invoice or credit note.
Restwerte refreshzahlungen(SalesDocument& doc);

}  // namespace mivo::sales
