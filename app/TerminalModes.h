#pragma once

namespace mivo::app {

// The time terminals as kiosk modes (zeiterfassung, terminal, terminal2, terminal3, terminal5)
// and the entry form `anmeldungterminal4` the automation entry hands later barcodes to.
void registerTerminalModes();

}  // namespace mivo::app
