#pragma once

#include "frame/core/StartupUi.h"

namespace mivo::frame {
class LoginSession;
}

namespace mivo::app {

// A run without a user at the screen, switched on by the environment variable
// MIVO_NONINTERACTIVE=1 (scripted checks of an installation, the process tests): every message
// goes to standard error and takes its default answer, the start asks nothing, the login takes
// only the person bound to this workstation (as the form would on OK, without a password), and
// the program ends as soon as its window stands.
bool unattendedRun();

// The start without dialogs: no splash, no tenant choice, no folder dialog.
class UnattendedStartupUi : public frame::StartupUi {
public:
    void setStatus(const QString&) override {}
    std::optional<QString> chooseTenant(const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseDataFolder() override { return std::nullopt; }
};

// The login form's part without the form: the bound person logs in; anyone else is refused
// with a message.
void unattendedLogin(frame::LoginSession& session);

}  // namespace mivo::app
