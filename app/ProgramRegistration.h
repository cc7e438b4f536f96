#pragma once

namespace mivo::app {

// Fills every hook and registry of the program, the libraries' own registrations first, in
// dependency order, then the forms of app/. The program calls it once at start; test fixtures
// that need the program's services call the same function.
void registerProgram();

}  // namespace mivo::app
