#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// The command "Kalkulation zurücksetzen": the position's calculation made afresh from its
// master article.
bool kalkulationZuruecksetzen(PositionEdit& edit);

}  // namespace mivo::sales
