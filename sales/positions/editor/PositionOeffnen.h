#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

enum class PositionOeffnung {
    Offen,           // the editor is to be shown
    Erledigt,        // unattended: taken over, saved and closed (the navigator's list rebuilds); never shown
    Leiharbeit,      // labour-leasing document: `pos_reg` was opened through the form registry instead
    Fehlgeschlagen,  // not opened (message shown where the Part asks); a row appended for it is gone
};

// The record lock of step 31 as the form's standard opening takes it: `offen` false when the
// user gave up at the lock dialog, `lesend` when the record was opened read-only there.
struct SperrAntwort {
    bool offen = true;
    bool lesend = false;
};
using PositionSperre = std::function<SperrAntwort(PositionEdit&)>;

// The opening sequence of the position editor on `edit`'s session. `sperre` takes the record
// lock (the form passes its standard init); without one nothing is locked.
PositionOeffnung positionOeffnen(PositionEdit& edit, const PositionAufruf& aufruf, const PositionSperre& sperre = {});

// The opening of a new position that an unattended batch (the position-list import) buffers in
// its own session: `pos` (current row) gets the values the editor's opening gives a new position
// of the document `beleg` (the batch's buffer of it, current row). With `erste` also what the
// opening refuses for every position of that document, told as the opening tells it: a missing
// document, a labour-leasing document (its own editor opens for `aufruf`), a locked or booked
// document, a read-only workstation. Offen when the batch goes on.
PositionOeffnung stapelpositionOeffnen(db::DataSession& session, db::Cursor& beleg, db::Cursor& pos, const PositionAufruf& aufruf,
                                       bool erste);

// The editor closes (after its standard closing released the lock): the navigator's list is
// rebuilt on its next activation.
void positionSchliessen(PositionEdit& edit);

// The editor became the active window: a locked document turns it read-only, and the position
// is read afresh from the table unless its buffer holds unsaved changes (then nothing is
// re-read and nothing is said). Nothing is committed here or when the editor loses the focus.
// True when the position was read again.
bool positionAktivieren(PositionEdit& edit);

}  // namespace mivo::sales
