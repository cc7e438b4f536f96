#pragma once

namespace mivo::frame {

// Fills the frame's headless hooks from the frame's own settings and state: the error
// handler's lock retries, feature switch and development mode, the remembered file format of
// input2 (workstation setting "dateiformat") and the number display in the status line.
void registerFrameServices();

}  // namespace mivo::frame
