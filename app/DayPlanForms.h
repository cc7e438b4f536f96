#pragma once

namespace mivo::app {

// The day-plan entry forms: `tagplan`, and the day plans per project with their shifts.
void registerDayPlanForms();

}  // namespace mivo::app
