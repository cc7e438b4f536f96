#pragma once

namespace mivo::articles::bom {

// Fills the hooks the bill of material serves: the one explosion behind `articles::rekursion`
// and `frame::explodeBom`, and `mat_kalkulieren` in the costing registry.
void registerBomServices();

}  // namespace mivo::articles::bom
