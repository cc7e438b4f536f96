#pragma once

#include <QDate>
#include <QString>

namespace mivo::sales {

class SalesDocument;

// `LieferterminPrüfen` (sales/documents/Liefertermin.h) on the document's kind and date.
bool lieferterminPruefen(SalesDocument& doc, const QDate& datum);

// Leaving the document date: a delivery note with positions offers the changed date for the
// positions' delivery dates (committed at once); every kind but invoices and credit notes takes
// it as booking date, changed or not. True when positions were changed.
bool datumVerlassen(SalesDocument& doc, bool geaendert);

// Leaving the delivery date after a change (`alterWert`: the box's text on entering): a journal
// entry of kind 2001 (unless "keinJournal"; an order that had a date asks for the reason), then
// the offer to copy it into the positions (committed at once). Not for recurring-invoice
// templates. True when positions were changed (the tree is rebuilt).
bool lieferterminVerlassen(SalesDocument& doc, const QString& alterWert, bool geaendert);

// The journal entry of kind 2001 of a changed delivery date with the new date as text; an
// order that had a date (`alterWert`) asks for the reason.
void lieferterminJournal(SalesDocument& doc, const QString& alterWert);

// Counts the positions into `anzpos`; with positions asks (title "Übernehmen") and on Yes
// writes `datum` into every position's delivery date, committed at once because the tree
// shows the stored dates. True when they were.
bool lieferterminInPositionen(SalesDocument& doc, const QDate& datum);

// The delivery date's tool tip: its earlier changes.
QString lieferterminTooltip(SalesDocument& doc);

// Leaving "Fix": only a changed box is offered for the positions, and on Yes their flags follow
// it in the buffer (stored with the document's save, reverted with its cancel). True when the
// positions were changed.
bool fixVerlassen(SalesDocument& doc, bool geaendert);

// Leaving "Lieferfrist" after a change: on Yes the text goes into the side row of every
// position that has one, committed at once. True when side rows were changed.
bool lieferfristVerlassen(SalesDocument& doc, bool geaendert);

}  // namespace mivo::sales
