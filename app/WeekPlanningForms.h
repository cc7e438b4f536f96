#pragma once

namespace mivo::app {

// The week planning's forms and hooks: the run `plan` (drop on a week folder, toolbar
// "Wochenplanung"), the forms `planung`, `fertigung`, `schaetzzeit` and `sollzeiten`, and the
// document form's "Zeit schätzen".
void registerWeekPlanningForms();

}  // namespace mivo::app
