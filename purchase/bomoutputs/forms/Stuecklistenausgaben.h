#pragma once

#include "purchase/orderbom/Raster.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace mivo::purchase::bomoutputs {

// The dialogs of the order-BOM form's outputs: the workbook to import, the person picker for
// an editor the sheet does not name clearly, the order picker of "aus Kalkulation" (the chosen
// position, 0 for none), the pick list of the lines to print and the display of the filled
// workbook. The defaults are the file dialog, the navigator as picker, a tick list and the
// desktop's program for the file.
struct Ausgabedialoge {
    std::function<QString(QWidget* parent)> importdatei;
    std::function<qint64()> person;
    std::function<qint64()> position;
    // "Fertigungsüberwachung": the lines ticked to print; nullopt when cancelled.
    std::function<std::optional<std::vector<bool>>(QWidget* parent, const std::vector<orderbom::Rasterzeile>&)> abhaken;
    std::function<void(const QString& datei)> zeigen;  // the filled workbook in the spreadsheet program
};
Ausgabedialoge& ausgabedialoge();

// Fills the form's buttons "Importieren", "Drucken", "aus Kalkulation" and "in Kalkulation".
void registerStuecklistenausgaben();

}  // namespace mivo::purchase::bomoutputs
