#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <optional>

namespace mivo::sales {

// `mengeinproduktion`: the quantity of the edited position in production, shown on the main page.
Decimal mengeinproduktion(PositionEdit& edit);
// The figure of "In Produktion" when the field is shown (inquiries, offers and orders that are
// not production orders); nullopt keeps field and label hidden.
std::optional<Decimal> mengeInProduktionAnzeige(PositionEdit& edit);

// The settings the quantity change reads, taken once per change so that a caller can state them.
struct MengenEinstellungen {
    bool nettobedarf = false;         // feature switch "Änderungen Produktion" = "1"
    bool staffelAlt = false;          // feature switch "Änderungen Staffelpreise vom 27.05.2015" <> "0"
    bool ohneRuestAbfrage = false;    // global "kalk_rüst" = "1"
};
MengenEinstellungen mengenEinstellungen();

// The cursor of the session holding the sub-positions the quantity change scaled, and the one
// with their side records.
inline constexpr const char* kMengenUnterpositionen = "mengen_unterpositionen";
inline constexpr const char* kMengenZusatz = "mengen_zusatz";

struct MengenErgebnis {
    bool geaendert = false;           // the typed quantity was taken
    bool staffelpreisUebernommen = false;
    bool rabattAnpassen = false;      // the next refresh applies the master article's discount tiers
    int unterpositionen = 0;          // sub-positions whose values changed
    QString status;                   // "Dauer: <s> sek. (Menge ändern)"
};

// Leaving the quantity field after the user typed `eingabe` into it. The old value is the
// position's quantity in the buffer. The quantity, the scaled sub-positions and any price taken
// stay in the editor's buffers (stored with OK); the articles whose order stock is due are
// remembered in `edit.bestandsArtikel`. A text that is no quantity is refused with a message
// and changes nothing.
MengenErgebnis mengeAendern(PositionEdit& edit, const QString& eingabe, const MengenEinstellungen& einstellungen);
inline MengenErgebnis mengeAendern(PositionEdit& edit, const QString& eingabe) {
    return mengeAendern(edit, eingabe, mengenEinstellungen());
}

// The order stock of every article the quantity changes touched, once each; for OK's
// transaction after the positions are written (the counting reads them from the tables).
void mengenBestaendeAktualisieren(PositionEdit& edit);

// `lSubPositions`: the edited position has at least one internal sub-position, unsaved
// changes of the editor's position buffers included.
bool lSubPositions(PositionEdit& edit);

}  // namespace mivo::sales
