#pragma once

namespace mivo::app {

// The pages "Feinplanung" and "Grobplanung" of the sales document form, the conflict list and
// the rough-planning dialog of their services.
void registerPlanningForms();

}  // namespace mivo::app
