#pragma once

#include "frame/core/StartModes.h"

#include <functional>

class QWidget;

namespace mivo::frame {

// Creates a station or kiosk form for its mode (hidden; the pattern shows it). Null when the
// form cannot open; the factory has told the user why.
using StationFormFactory = std::function<QWidget*(ModeRun& run)>;

// The kiosk and station pattern as a mode's handler: the mode's error log, user and
// lautoabmelden as its row says, the form opened hidden and then shown, and an event loop
// that runs until the form closes; then the mode ends with 0 (1 when the form did not open).
ModeHandler kioskMode(StationFormFactory factory);

}  // namespace mivo::frame
