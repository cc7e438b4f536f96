#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The post-costing page of the sales document and sales position forms, and the period dialog
// its lists ask through.
void registerPostCostingForms();
// The menu's repair `rep_tagplan`: day plans for bookings whose day plan is gone.
void registerPostCostingCommands(expr::CommandRegistry& registry);

}  // namespace mivo::app
