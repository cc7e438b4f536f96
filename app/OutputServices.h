#pragma once

namespace mivo::app {

// The outputs' screen side: printers, dialogs, shell and progress, the report preview, and the
// preview's and image viewer's actions through the report runner.
void registerOutputServices();

}  // namespace mivo::app
