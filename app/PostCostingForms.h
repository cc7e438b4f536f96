#pragma once

namespace mivo::app {

// The post-costing page of the sales document and sales position forms, and the period dialog
// its lists ask through.
void registerPostCostingForms();

}  // namespace mivo::app
