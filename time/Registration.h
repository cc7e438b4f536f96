#pragma once

namespace mivo::zeit {

// Fills the model queries' registry (ZeitDienste) for every later caller.
void registerTimeServices();

}  // namespace mivo::zeit
