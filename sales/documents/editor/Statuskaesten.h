#pragma once

#include <QString>
#include <vector>

namespace mivo::sales {

class SalesDocument;

// How a status box's user change is recorded.
enum class Aufzeichnung {
    Keine,
    Journal,   // an entry of kind `journalArt` (the tooltip lists the entries of that kind)
    Aenderung, // a change entry with the tag (the tooltip lists the entries of that tag)
};

// One status check box of the document's kind, as the form shows it.
struct Statuskasten {
    QString feld;        // field of auftrag or auftragzusatz
    QString caption;
    QString gruppe;      // heading it stands under
    bool aktiv = true;   // enabled
    bool immerAktiv = false;  // enabled also on a read-only document
    Aufzeichnung aufzeichnung = Aufzeichnung::Keine;
    int journalArt = 0;
    QString tag;
    QString tooltip;     // fixed tooltip; empty: the journal's entries
};

// The status boxes the document's kind shows, in display order, with their enabled state:
// "unless read-only" follows `lesend`; a box guarded by a right is enabled exactly when the
// user holds that right on the document's folder key (`akt_ckey`), the second right of the
// pair when the customer is an internal address, whatever `lesend` says; the completion
// boxes of deliveries and invoices are never enabled. The boxes the header page shows on its
// own ("Eingeplant", the done flag, "ohne Berechnung", "auf Abruf") and the locks are not
// listed.
std::vector<Statuskasten> statuskaesten(SalesDocument& doc, bool lesend);

// The user changed the box (its field already holds the new value): the change is recorded
// and what the box does beyond its field follows (the offer's sender and date, the dispatch,
// the positions' production flags after a question).
void statuskastenGeaendert(SalesDocument& doc, const Statuskasten& kasten);

// The tooltip of a box: its fixed text, else the journal's entries of its kind or tag.
QString statuskastenTooltip(SalesDocument& doc, const Statuskasten& kasten);

// "ohne Berechnung" on an order or delivery note was changed by the user: its change entry,
// every position whose without-charge flag differs takes the new value (in the buffers, stored
// with the document), the count is told, the form is marked as changed. Returns the count.
int ohneBerechnungGeaendert(SalesDocument& doc);

// "Fertigung abgeschlossen" was changed by the user: unless feature switch "Fertigung
// abgeschlossen" is "1", the positions whose `adt_lplanok` differs are counted and, on Yes to
// the question, take the flag (set: produced quantity = quantity, none in production). The
// positions stay in the buffers until the document's save. Returns the positions changed.
int fertigungAbgeschlossenGeaendert(SalesDocument& doc);

// A free marker (1 to 6) was clicked: the journal entry of kind 1000 + n, then the marker's
// value into every position (`freiekugelklick`).
bool kugelGeaendert(SalesDocument& doc, int nummer);
QString kugelTooltip(SalesDocument& doc, int nummer);

}  // namespace mivo::sales
