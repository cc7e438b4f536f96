#pragma once

namespace mivo::app {

// The hand-posting forms `umbuchung`, `produktion` and `bestandsbuchung` in the entry-form
// registry, and the start mode "lager3", which opens `bestandsbuchung` after the login.
void registerStockPostingForms();

}  // namespace mivo::app
