#pragma once

namespace mivo::app {

// The post-costing run `nachkalk` among the print run's forms (opened by the print definitions
// of the case list with its mode and title).
void registerCostingRunForms();

}  // namespace mivo::app
