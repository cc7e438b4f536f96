#pragma once

namespace mivo::app {

// The navigator's subsystems that are built: the folder picker "ordner", the stock group's
// recomputation "auftragsbestand" and the dialling "anrufen".
void registerNavigatorSubsystems();

}  // namespace mivo::app
