#pragma once

namespace mivo::app {

// The purchase document form `bestell` in the navigator's form registry, and what it takes
// from the subsystems above purchasing.
void registerPurchaseForms();

}  // namespace mivo::app
