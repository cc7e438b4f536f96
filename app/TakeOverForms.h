#pragma once

namespace mivo::app {

// The take-over `posueber` as the navigator's subsystem (the sales document form's successor
// commands call it) and the delivered-quantity routine `pos_pruefen` of the position editor.
void registerTakeOverForms();

}  // namespace mivo::app
