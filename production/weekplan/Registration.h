#pragma once

namespace mivo::production::weekplan {

// Fills the hooks the week planning provides without windows: the production dates per work
// step of a position (`soldfert_berechnen`).
void registerWeekPlanServices();

}  // namespace mivo::production::weekplan
