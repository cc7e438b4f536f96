#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// What the main page shows of the master article's stock.
struct BestandsAnzeige {
    bool stammartikel = false;  // the position has a master article (else the display is empty)
    Decimal bestand;            // "Akt. Lagerbestand"
    Decimal auftragsbestand;    // "Auftragsbestand"
    bool rot = false;           // the stock is below the position's quantity
};

// The supplier and stock part of the main page's article refresh: an empty supplier is taken
// from the main supplier price row of the calculation article (buffer only), then the stock of
// the master article, through `bestandspruefung` for articles with the second stock flag.
BestandsAnzeige bestandAktualisieren(PositionEdit& edit);

// At opening: which stock fields the editor shows (`edit.ansicht.bestand`, `.auftragsbestand`);
// a stock article's order stock is recomputed first. Choosing an article later changes nothing.
void bestandsfelderOeffnen(PositionEdit& edit);

// "Reklamation erstellen" (orders only): the opening of the complaint position, a new position
// of the same document with this one as copy source and the complaint quantity (1 when 0).
std::optional<PositionAufruf> reklamationsAufruf(PositionEdit& edit);
// Opens the second editor for it through PositionDienste; false outside orders or without it.
bool reklamationErstellen(PositionEdit& edit);

// The search button beside "Ser.-Nr.": the chosen serial-number row is bound to this document,
// position and master article in the editor's session (stored with OK); then `Seriennummer`
// brings the position's text in line. False when nothing was chosen or a routine is missing.
bool seriennummerZuordnen(PositionEdit& edit);

// The cursors of the session with the assigned serial-number rows: this name, "_" and the row's id.
inline constexpr const char* kSeriennummer = "bestand_seriennr";

}  // namespace mivo::sales
