#pragma once

namespace mivo::app {

// The article form's page "Stückliste" as a grid (container `stueckliste`).
void registerStuecklistenForms();

}  // namespace mivo::app
