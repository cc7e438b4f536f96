#pragma once

namespace mivo::app {

// The navigator's subsystems that are built: the folder picker "ordner", the stock group's
// recomputation "auftragsbestand", the dialling "anrufen" and the navigator as picker
// ("hauptfrm", "lieferantenauswahl").
void registerNavigatorSubsystems();

}  // namespace mivo::app
