#pragma once

#include <QString>
#include <QtGlobal>

namespace mivo::sales {

class SalesDocument;

// Journal tags of the document's flags.
inline const QString kTagGesperrt = QStringLiteral("Gesperrt");
inline const QString kTagErledigt = QStringLiteral("Erledigt");
inline const QString kTagStorno = QStringLiteral("Storno");

// The change entry of a flag the user changed: the tag with "Haken gesetzt" or "Haken
// entfernt", a buffered row of the document journal stored with the next save. Returns its key.
qint64 hakenJournal(SalesDocument& doc, const QString& tag, bool gesetzt);

// The done flag (`auf_lber`) was changed by the user: its change entry, the form marked as
// changed, and on an order the done date (`afz_dber`) today or empty.
void erledigtGeaendert(SalesDocument& doc);

// The user left the done date of an order after changing it: an emptied date clears a set
// done flag, a date entered sets a clear one, each with its change entry. True when the flag
// changed (the box is redrawn).
bool erledigtAmGeaendert(SalesDocument& doc);

// The cancellation flag (`auf_lstorno`) was changed by the user: its change entry.
void stornoGeaendert(SalesDocument& doc);

// The labels beside the flags: "GESPERRT" while the order lock is set, "STORNO" while the
// document is cancelled.
bool gesperrtZeigen(SalesDocument& doc);
bool stornoZeigen(SalesDocument& doc);

}  // namespace mivo::sales
