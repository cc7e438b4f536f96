#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::frame {

// What the start-up shows. The interactive program implements it with the splash and the
// small start dialogs; tests use a fake. Messages go through basemsgbox.
class StartupUi {
public:
    virtual ~StartupUi() = default;
    // Status text of the current step (the splash repeats it); the splash opens on the first.
    virtual void setStatus(const QString& text) = 0;
    virtual void closeSplash() {}
    // Tenant choice over the tenant folder names ("daten.a"); the chosen name, or nullopt.
    virtual std::optional<QString> chooseTenant(const QStringList& tenantFolders) = 0;
    // Asks for a folder holding a tenant database; nullopt when cancelled.
    virtual std::optional<QString> chooseDataFolder() = 0;
};

}  // namespace mivo::frame
