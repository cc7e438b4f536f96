#pragma once

namespace mivo::app {

// The shipping page of the sales document form.
void registerVersandPanels();

}  // namespace mivo::app
