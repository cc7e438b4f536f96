/*
 * Sets the captions and some visibility flags of the editor's view by document kind. A case writes
 * only its own fields and the rest keep what the caller's `PositionAnsicht` already held. So the
 * view must come in with its defaults: one filled for kind 11 and reused for kind 10 would still
 * have `quoten` set.
 */
#include "sales/positions/editor/Beschriftungen.h"

namespace mivo::sales {

void beschriftungen(int belegArt, PositionAnsicht& a) {
    const QString anfrage = QStringLiteral("Direktanfrage");
    const QString anfrageNr = QStringLiteral("Anfrage-Nr. (Kunde)");
    switch (belegArt) {
    case 9:
        a.quellBeschriftung.clear();
        a.verknuepfen = false;
        a.direktBeschriftung = anfrage;
        a.bestellNrBeschriftung = anfrageNr;
        break;
    case 10:
        a.quellBeschriftung = QStringLiteral("Anfrage/Pos");
        a.direktBeschriftung = anfrage;
        a.bestellNrBeschriftung = anfrageNr;
        break;
    case 11:
        a.quellBeschriftung = QStringLiteral("Angebot/Pos.");
        a.quoten = true;
        break;
    case 14:
    case 114:
        a.quellBeschriftung = QStringLiteral("Auftrag/Pos.");
        break;
    case 13:
        a.quellBeschriftung = QStringLiteral("Lieferschein/Pos.");
        a.terminfelder = false;
        break;
    case 51:
        a.quellBeschriftung = QStringLiteral("Rechnung/Pos.");
        break;
    default:
        a.quellBeschriftung = QStringLiteral("RechNR");
        break;
    }
}

}  // namespace mivo::sales
