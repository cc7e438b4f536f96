#pragma once

namespace mivo::exchange::cad {

// Fills the hooks of the tender and CAD readers for every caller.
void registerCadServices();

// The two halves, each in its own file.
void registerGaebServices();
void registerWerkstattServices();
// The construction program's link and its subsystem "logikal".
void registerLogikalServices();

}  // namespace mivo::exchange::cad
