#pragma once

namespace mivo::app {

// The dunning run `mahnung` among the routines print definitions may call.
void registerDunningCommands();

}  // namespace mivo::app
