#pragma once

namespace mivo::sales {

// The hooks of the sales positions the program and the tests fill alike: `vkpreis` from the
// article records (Verkaufspreis.h).
void registerPositionServices();

}  // namespace mivo::sales
