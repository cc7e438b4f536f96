#pragma once

namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The booking list `istzeit`(person, date) (also as `azist4`) and the booking editor
// `istzeit2`(booking, person); the booking runs' registry.
void registerBookingForms();
// The menu's repair runs: DO korr_fehl, DO rep_azi.
void registerBookingCommands(expr::CommandRegistry& registry);

}  // namespace mivo::app
