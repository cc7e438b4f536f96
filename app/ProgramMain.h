#pragma once

namespace mivo::app {

// The whole program: main() only calls this, so a test that links the program's library
// links exactly what the program links.
int programMain(int argc, char** argv);

}  // namespace mivo::app
