#pragma once

#include <QtGlobal>

namespace mivo::sales {

class PositionEdit;

// Which command buttons of the editor are shown and enabled, by document kind, read-only state,
// print definitions and the registered routines.
struct BefehlAnsicht {
    bool drucken = false;
    bool einkauf = false;
    bool quoten = false;
    bool fertigungsstand = false;
    bool stuecklisten = false;          // both "Fertigungsstückl." buttons
    bool stuecklistenAktiv = false;
    bool material = false;
    bool neuePositionAktiv = false;
    bool laserkalkulation = false;
    bool laserkalkulationAktiv = false;
    bool montagen = false;              // only with a registered assembly-time capture
};
BefehlAnsicht befehlAnsicht(PositionEdit& edit);

// Every command runs the discountability check first (where it has one), stops when it fails,
// saves the editor's buffers (where it saves) so that the opened form reads committed data,
// then opens its target with the position's arguments through the form registry. False when it
// stopped before opening.

// "Drucken": custom-field pages stored, the one-row print record `curErg` in the editor's
// session, the print dialog `ausdruck` with (10000 + kind, "", position id).
bool positionDrucken(PositionEdit& edit);
bool einkaufOeffnen(PositionEdit& edit);            // `einkauf` (document, position)
bool quotenOeffnen(PositionEdit& edit);             // `quotproz` (position)
bool fertigungsstandOeffnen(PositionEdit& edit);    // `fertigung` (position)
bool fertigungsstuecklisteOeffnen(PositionEdit& edit);  // `stueckliste2` (header, 0, 0, position)
bool auftragsstuecklisteOeffnen(PositionEdit& edit);    // `stueckliste` (header, 0, 0, position)
bool materialOeffnen(PositionEdit& edit);           // `materf` (document, 0, position)
bool vorkalkulationOeffnen(PositionEdit& edit);     // `kalkvorgang` (document, position, open position)
bool neuePosition(PositionEdit& edit);              // OK, then `position` (0, document)
bool vorgaengeOeffnen(PositionEdit& edit);          // `uauftrag2` (position, kind); saves nothing
bool lieferfristBearbeiten(PositionEdit& edit);     // `text` on adtzusatz.adz_cliefer, buffered; saves nothing
bool laserkalkulation(PositionEdit& edit);          // `kalkulation(5)` or `kalkulation(3)`
bool montagenErfassen(PositionEdit& edit);          // `montagezeiterfassen` (position)
// "Logikal": the construction program's link of the position, with the kind of a new construction
// (7 Materialposition, 10 Positionsgerüst, 13 Türpaket, 14 Beschlagsposition; 0 the default).
bool konstruieren(PositionEdit& edit, int art = 0);

// The print record `curErg` of the position (built anew; also read by the print dialog).
inline constexpr const char* kDruckSatz = "curErg";
void druckSatzBilden(PositionEdit& edit);

}  // namespace mivo::sales
