#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// The quantity-break discount of the main page: while the editor's discount-adjustment mark is
// set (`edit.staffel`, set by an article chosen in the box or the chooser and by a quantity
// change), the master article's tier for the position's quantity gives the discount
// (`staffelrabatt`, the same rule as the quick entry). A changed discount stays in the buffer and
// is told with the wait message "Rabatt wurde angepasst". True when the discount changed.
bool rabattAnpassen(PositionEdit& edit);

}  // namespace mivo::sales
