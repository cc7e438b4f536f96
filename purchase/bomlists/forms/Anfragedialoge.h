#pragma once

#include "purchase/bomlists/Tabellenexport.h"
#include "purchase/orderbom/Belegerstellung.h"

#include <QVariantList>

class QWidget;

namespace mivo::db {
class Database;
}

namespace mivo::purchase::bomlists {

// The pick list over the offered lines (every line ticked, "Bitte wählen Sie etwas aus" when
// none is left) and the attachment list, opened empty.
orderbom::Erstelldialoge anfragedialoge(const QString& titel, QWidget* parent);

// The export's tick list (sortable, "Nur auswählen mit Dispo") and the display of the filled
// workbook in the desktop's spreadsheet program.
Exportdialoge exportdialoge(QWidget* parent);

// `matanf(nstatus)` with those dialogs over the given headers, then the purchase or sales
// document form with the document made.
void materialanfrageStarten(db::Database& db, int nstatus, const std::vector<qint64>& koepfe, QWidget* parent);

}  // namespace mivo::purchase::bomlists
