#pragma once

#include "articles/bom/StlImport.h"

#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// `import_xls`: the first sheet of an XLS or XLSX workbook (the content picks the reader) in
// the layout of docs/stuecklistenimport.md: a header row naming the columns "Pos", "Bezeichnung",
// "Länge", "Breite", "Menge", "Werkstoff", "Bemerkung" (any order, letter case ignored;
// "Bezeichnung" and "Menge" required), one part per row below it. The parts are merged and
// appended as the STL import does. An unreadable workbook, a missing column or a number cell
// that is no number is told (stop icon) naming file and row, and nothing is appended.
bom::ImportErgebnis import_xls(db::DataSession& session, const bom::ImportZiel& ziel, const QString& datei);

// "Import" by the file's extension: "STL" the STL import, "XLS" and "XLSX" `import_xls`; any
// other extension is refused with "Format nicht unterstützt" and appends nothing.
bom::ImportErgebnis stuecklisteImportieren(db::DataSession& session, const bom::ImportZiel& ziel, const QString& datei);

}  // namespace mivo::articles
