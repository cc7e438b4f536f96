#pragma once

namespace mivo::app {

// The article form's routing and costing pages and the table costing form `kalkulation`.
void registerCostingForms();

}  // namespace mivo::app
