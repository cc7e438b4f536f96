#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

// The commands of the page "Bestellungen": a new purchase order for the sales document, an
// existing purchase order added to it, a listed row opened, the list exported.
namespace mivo::sales::panels {

// What the page reaches of purchasing and office integration, registered by the program. A
// missing one says "<name> nicht verfügbar" and the command changes nothing.
struct BestellDienste {
    struct Ordner {
        QString ckey;
        qint64 nwohin = 0;
    };
    // `ordner`: folder picker of a type code with the one-folder short cut, for a plant;
    // nullopt when cancelled.
    std::function<std::optional<Ordner>(int typ, qint64 werk)> ordner;
    // The navigator as picker of purchase orders; the chosen id, 0 or less for none.
    std::function<qint64()> bestellungWaehlen;
    // The purchase document form `bestell` with its arguments; the purchase position form
    // `position2` with the position id.
    std::function<void(const QVariantList& args)> bestell;
    std::function<void(qint64 bdtid)> position2;
    // `excel_export`: the rows of the cursor left by its filter, the first `spalten` columns,
    // into a workbook file, shown afterwards when `zeigen`; the title in the first cell.
    std::function<void(const db::Cursor& zeilen, const QString& datei, bool zeigen, int spalten, const QString& titel)> excelExport;
};
void setBestellDienste(BestellDienste dienste);
const BestellDienste& bestellDienste();

// What the page calls of its host form: the save of the sales document (`speichern`), which
// reports its own failures. The document is the current row of "auftrag" in the session.
struct BestellHost {
    db::DataSession& session;
    std::function<void()> speichern;
};

// How "Bestellung hinzufügen" ended.
enum class Zuordnung {
    Keine,              // nothing chosen or nothing to add to
    Zugeordnet,         // the purchase order now serves the document (header)
    Verschoben,         // moved from another document, its other links removed
    Verknuepft,         // a link row for the document added
    BereitsZugeordnet,  // it already served the document: nothing changed
};

// "Neue Bestellung": saves the document, asks for the folder and opens the purchase form for
// a new order of the document. The globals `akt_ckey` and `akt_ntyp` are as before afterwards.
void neueBestellung(BestellHost& host);

// "Bestellung hinzufügen": saves the document, asks for the purchase order and assigns it. The
// page is rebuilt afterwards unless the result is Keine or BereitsZugeordnet.
Zuordnung bestellungHinzufuegen(BestellHost& host);
// The assignment of a chosen purchase order to the document, in one transaction of the
// session; asks before moving it from another document.
Zuordnung bestellungZuordnen(db::DataSession& session, qint64 besid, qint64 naufid, const QString& aufnr);

// Double click on a row of `curbestell`: commits the document's buffered rows, then opens the
// purchase document (documents view, or with "Bestellung öffnen") or the purchase position.
// The total row opens nothing.
void bestellzeileOeffnen(db::DataSession& session, int zeile, bool details, bool bestellungOeffnen);

// "Export": the rows the search left, every column but the last, through `excel_export`, into
// the file `datei` asks for (nothing when it gives none); an order's sheet is titled with its
// number.
void bestellungenExportieren(db::DataSession& session, const std::function<QString()>& datei);

}  // namespace mivo::sales::panels
