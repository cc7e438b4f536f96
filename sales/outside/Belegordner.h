#pragma once

#include <QString>

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::outside {

// The folder name of the document current in `doc`: its number; with "Änderungen für Ordner"
// = "1" its order number when set; then its case number when set; then, for invoices, delivery
// notes and credit notes while "anpassvertriebpfad" is "0", the number of the family's order.
// Each later rule that yields a name replaces the earlier one.
QString ordnerName(SalesDocument& doc);

// "documentpath" with a separator, then the name, without surrounding blanks.
QString standardOrdner(const QString& name);

// The folder the page shows: the stored `auf_mordner` while it names an existing folder, else
// the default folder, which is then stored in the buffer ("Änderungen für Ordner" = "0") or the
// stored path cleared ("1").
QString ordnerBestimmen(SalesDocument& doc);

// A scan's file name as typed ("name.TYP"): ! " § $ % & / ( ) = ? + * # : become "_", ; , < > |
// are dropped, surrounding blanks go.
QString scanName(const QString& eingabe);

// The add button: copies `quelle` into `zielOrdner`, asking before it replaces a file and
// refusing to copy a file onto itself. True when copied.
bool dateiKopieren(const QString& quelle, const QString& zielOrdner);

}  // namespace mivo::sales::outside
