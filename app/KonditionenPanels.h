#pragma once

namespace mivo::app {

// The conditions page of the sales document form.
void registerKonditionenPanels();

}  // namespace mivo::app
