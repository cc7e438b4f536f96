#pragma once

#include <QDate>
#include <QString>

namespace mivo::sales {

class PositionEdit;

// "Fertigung abgeschlossen" was clicked with the new state `gesetzt` (already in the buffer):
// when set, produced = quantity and nothing in production; the stored sub-positions of another
// state are offered the same (one question), then the document's mark (asked when the edited
// position is the last one of another state, or when clearing). Sub-positions, document and its
// journal note change in the editor's buffers and are saved with it. The feature switch
// "Fertigung abgeschlossen" = "1" leaves only the clicked field.
struct PlanokErgebnis {
    int unterpositionen = 0;  // sub-positions given the state
    bool beleg = false;       // the document's mark followed
};
PlanokErgebnis fertigungAbgeschlossen(PositionEdit& edit, bool gesetzt);

// A date field of the position left after the user really changed it: the editor's mark
// `ldatechanged` and the field's name for the sub-positions' dates at OK.
void terminGeaendert(PositionEdit& edit, const QString& feld);

// The delivery date `adt_dldate`: whether the document accepts `datum` (`LieferterminPrüfen`);
// refused with the routine's own message, or "LieferterminPrüfen nicht verfügbar".
bool lieferterminAnnehmen(PositionEdit& edit, const QDate& datum);

// The delivery date left after a real change from the text `vorher`: a journal entry of kind
// 2010 with the new date (asking for a reason when `vorher` was a date on an order), the
// production dates recomputed (`soldfert_berechnen` with the editor's opening id), and the
// date marked changed. False when the recomputation is not available (the rest is done).
bool lieferterminGeaendert(PositionEdit& edit, const QString& vorher, const QDate& neu);

// The tooltip of the delivery date: the journal history of kind 2010 of the position.
QString lieferterminHistorie(PositionEdit& edit);

}  // namespace mivo::sales
