#pragma once

#include "output/PrintContext.h"

namespace mivo::app {

// The report runner's context for a print the program starts: program folder, firm, price
// right and the global settings of the logged-in workstation.
void programmDruckkontext(output::PrintContext& druck);

// The outputs' screen side: printers, dialogs, shell and progress, the report preview, and the
// preview's and image viewer's actions through the report runner.
void registerOutputServices();

}  // namespace mivo::app
