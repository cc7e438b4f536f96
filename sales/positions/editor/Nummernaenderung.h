#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// The position number was edited from `alt` to `neu` (leaving the field after a typed change).
// When the document has sub-positions of `alt` (as the editor's buffers hold them), the user is
// asked whether they are renumbered too; Yes makes each begin with `neu` instead, the rest of
// its number kept, in the editor's buffers: stored with OK, dropped with "Abbrechen" together
// with the position's own new number. Returns how many sub-positions were renumbered.
int positionsnummerGeaendert(PositionEdit& edit, const QString& alt, const QString& neu);

}  // namespace mivo::sales
