#pragma once

namespace mivo::app {

// The print dialog `ausdruck` as the subsystem of the navigator's and the article form's
// print commands, and the printer choices of the print run.
void registerPrintForms();

}  // namespace mivo::app
