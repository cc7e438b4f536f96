#pragma once

#include <QString>

namespace mivo::purchase {

// One kind of supplier document: the kind stored in `bes_nstatus` and the type code the
// navigator, folders, number ranges and print definitions key it by.
struct BestellArt {
    int nstatus = 0;
    int typ = 12;
    const char* caption = "";
    const char* textFlag = nullptr;  // field of `texte` selecting its texts; null: no texts
    const char* help = nullptr;
};

// The kind of a type code; a type code outside the table gives kind 0 (purchase order).
int statusVonTyp(int typ);
// The type code of a kind; an unknown kind gives 12.
int typVonStatus(int nstatus);
// The whole row of a kind (the purchase order's for an unknown kind).
const BestellArt& bestellArt(int nstatus);
// Whether the type code is one of the supplier documents' type codes.
bool istBestellTyp(int typ);

// Rules by kind, kept together so that the saves, the form and the lists agree.
bool lagerAusgabeBeiDruck(int nstatus);        // stock issued on each print, mail and OK
bool lieferterminWarnung(int nstatus);         // desired-delivery-date warning on save
bool kontoPflichtGilt(int nstatus);            // mandatory expense account applies
bool mangelFrage(int nstatus);                 // defect question and `bes_lmangel`
bool freigabeFrage(int nstatus);               // release question on OK
bool bestellstandPruefen(int nstatus);         // purchase-state checks after saving
bool zaehltFuerErstbewertung(int nstatus);     // counted for the supplier's first rating
bool journalBegruendung(int nstatus);          // reason dialog after a journal entry
bool familienliste(int nstatus);               // predecessor/successor list beside the form
bool rechnungsseite(int nstatus);              // page "Rechnungen/Gutschriften" shown

}  // namespace mivo::purchase
