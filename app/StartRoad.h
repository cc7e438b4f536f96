#pragma once

#include "frame/core/StartupSequence.h"
#include "frame/menu/MenuTable.h"

#include <QString>
#include <vector>

class QApplication;

namespace mivo::frame {
struct StartModeSpec;
}

namespace mivo::app {

// The road of an interactive start after the login: the local working copy when the
// workstation asks for one, the frame window (the main window) with the second splash inside
// it showing the steps, menu bar, shift rotation and pop-up menus, then the document
// take-over or the form of a start mode that acts after the navigator opened, and the event
// loop. Returns the process's exit code.
struct StartRoad {
    QApplication& app;
    const std::vector<frame::MenuTableRow>& menuTable;
    const frame::StartModeSpec* mode;  // null on the plain interactive road
    const frame::StartArguments& arguments;
    bool unattended;
    QString splashPicture;

    int run();
};

}  // namespace mivo::app
