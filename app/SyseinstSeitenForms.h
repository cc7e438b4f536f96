#pragma once

namespace mivo::app {

// The value pages of the system settings form that are built, plugged into its page registry
// under their captions.
void registerSyseinstSeiten();

}  // namespace mivo::app
