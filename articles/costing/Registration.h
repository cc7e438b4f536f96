#pragma once

namespace mivo::articles::costing {

// Fills the labour, formula-price and surcharge routines of the costing registry and the
// owner-price calculator of the article save.
void registerCostingServices();

}  // namespace mivo::articles::costing
