#pragma once

namespace mivo::time {

// Fills the model queries' registry (ZeitDienste) for every later caller.
void registerTimeServices();

}  // namespace mivo::time
