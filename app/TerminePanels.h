#pragma once

namespace mivo::app {

// The milestones page "Termine" of the sales document form.
void registerTerminePanels();

}  // namespace mivo::app
