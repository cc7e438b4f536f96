#pragma once

namespace mivo::articles::laser {

// Fills the laser routines of the costing registry: a laser part's price at another quantity
// and a laser component copied into a laser calculation of a position.
void registerLaserServices();

}  // namespace mivo::articles::laser
