#pragma once

namespace mivo::production::capacity {

// Fills the capacity routines `kapazitaet` and `istkapa` of the planning services.
void registerCapacityServices();

}  // namespace mivo::production::capacity
