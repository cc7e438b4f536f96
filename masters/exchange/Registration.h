#pragma once

namespace mivo::masters::exchange {

// Fills the hooks the address exchange serves: the vCard take-over of a new address.
void registerExchangeServices();

}  // namespace mivo::masters::exchange
