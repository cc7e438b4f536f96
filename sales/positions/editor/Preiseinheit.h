#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// "Preis per" left after a typed change: the price unit `adt_nvpe` of the edited position in the
// buffer. A text that is no whole number, 0 ("VPE 0 ist nicht möglich") or a negative unit is
// refused with a stop message and changes nothing; false then, the focus stays in the field.
bool preiseinheitAendern(PositionEdit& edit, const QString& eingabe);

}  // namespace mivo::sales
