#pragma once

namespace mivo::purchase::bomoutputs {

// The hooks the order bill-of-material outputs fill: the material text of the sales position
// form and the schema update's one-time material text of the sales positions.
void registerBomOutputServices();

}  // namespace mivo::purchase::bomoutputs
