#pragma once

namespace mivo::masters {

// Fills the hooks the address master serves: the configured archive program as the archive
// bridge.
void registerMastersServices();

}  // namespace mivo::masters
