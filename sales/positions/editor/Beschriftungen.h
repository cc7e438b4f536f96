#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// The captions and visible fields that depend on the document kind: the source-field label,
// the inquiry wording of the direct-order box and the customer's number, the command "Quoten"
// (orders) and the date boxes an invoice does not show.
void beschriftungen(int belegArt, PositionAnsicht& ansicht);

}  // namespace mivo::sales
