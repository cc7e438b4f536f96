#pragma once

#include <QDate>
#include <QString>

namespace mivo::sales {

class SalesDocument;

// The number field of the header page: editable for administrators and with global setting
// "Auftragnr" "1", never once the document is done.
bool nummerEditierbar(SalesDocument& doc);

// Leaving the number field. An empty number passes; a number another document of the same kind
// and revision already has is refused with "Nr. bereits vergeben" (the field keeps the focus,
// nothing is saved). A number the user typed (`getippt`) is kept by the save, which stores the
// document. False when the number is refused or the save failed.
bool nummerVerlassen(SalesDocument& doc, bool getippt);

// How the booking-date step ended.
enum class Neunummerierung {
    Keine,        // nothing to do (setting, unchanged, kind, same year) or the user said No
    Verweigert,   // printed or booked: the number stays, the user was told
    Neu,          // a new number; the old one was given back to the counter
    NeuOhneRueckgabe,  // a new number; the old one had been passed already ("Information")
    Fehlgeschlagen,    // no number could be drawn; nothing changed
};

// Leaving "Buchungsdatum" of an invoice or credit note after a change into another year than
// `heute`'s: on Yes the old number goes back to the counter when it is still the last one drawn
// today, and the document gets the next free number of the booking date's period. Give-back and
// draw are one transaction under the counter's lock, and only a document neither printed nor
// booked is renumbered. The new number is in the buffer; the form's id is set so that the save
// keeps it.
Neunummerierung buchungsdatumVerlassen(SalesDocument& doc, bool geaendert, const QDate& heute = QDate::currentDate());

}  // namespace mivo::sales
