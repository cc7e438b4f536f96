#pragma once

#include "sales/outside/AusschreibungUebernahme.h"

#include <QString>
#include <QtGlobal>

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

}  // namespace mivo::sales::outside
