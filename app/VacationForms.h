#pragma once

namespace mivo::app {

// Planned vacation `urlaub` (task, date, time, person), the entitlement list `urlaubsanspruch`,
// the vacation calendar `urlaubsliste` and the overtime list `ueberstundenliste` (true: the
// planning layout); the lists work on the marked rows of the navigator's person list.
void registerVacationForms();

}  // namespace mivo::app
