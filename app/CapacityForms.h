#pragma once

namespace mivo::app {

// The capacity forms and the move of reservations: `kapazitaet`, `kapadetails`, `auslastung`
// (entry forms by name) and the subsystem `grobplan` (drop on a capacity week).
void registerCapacityForms();

}  // namespace mivo::app
