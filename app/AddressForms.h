#pragma once

namespace mivo::app {

// Registers the address masters' forms and windows with the form opener.
void registerAddressForms();

}  // namespace mivo::app
