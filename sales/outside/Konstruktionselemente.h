#pragma once

#include <optional>

#include "sales/outside/AusschreibungUebernahme.h"

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace mivo::sales {
class SalesDocument;
}

// The command "vorh. Pos." without widgets: the elements of the document's construction project
// become positions, each with its files, picture, size, description and calculation article.
namespace mivo::sales::outside {

// Save, the construction program's element dialog, the element list "logikal/A<id>.xml", the
// tick list "Auswahl der Positionen", then one position per ticked element numbered after the
// document's highest number, all in one transaction. Without the construction program
// "Konstruktionsprogramm nicht verfügbar" and nothing changes. True when positions were made.
bool elementeImportieren(SalesDocument& doc, const Tickliste& liste);

// "Export Pos.": the document's positions with a construction, those ticked in the list
// "Auswahl Positionen" written into one exchange file that `ziel` names (proposed: the document
// number with ".lob"; nullopt when cancelled). False when nothing was written.
using Zieldatei = std::function<std::optional<QString>(const QString& vorschlag)>;
bool positionenExportieren(SalesDocument& doc, const Tickliste& liste, const Zieldatei& ziel);

// The construction-program menu of the position tree, in its order: the texts ("-" a separator)
// and whether an entry belongs to the sub-menu "Bearbeiten".
struct KontextEintrag {
    const char* text;
    bool bearbeiten;
};
const std::vector<KontextEintrag>& kontextEintraege();
// One entry chosen over the selected positions with construction data (id, blob): the login,
// then `yqblogi_kontext` with the entry's function, or the recalculation of the first
// position's bill of material for "Stückliste neu berechnen".
void kontextAusfuehren(SalesDocument& doc, const QString& eintrag, const std::vector<std::pair<qint64, QString>>& positionen);

}  // namespace mivo::sales::outside
