#pragma once

namespace mivo::app {

// The text blocks and representatives pages of the sales document form.
void registerTextPanels();

}  // namespace mivo::app
