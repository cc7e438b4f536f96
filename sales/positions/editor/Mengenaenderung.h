#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// `mengeinproduktion`: the quantity of the edited position in production, shown on the main page.
Decimal mengeinproduktion(PositionEdit& edit);

}  // namespace mivo::sales
