#pragma once

#include "frame/core/StartupUi.h"

#include <memory>

namespace mivo::frame {

class SplashScreen;

// The start-up's dialogs as widgets: the splash for the status texts, the tenant choice and a
// folder dialog when no tenant database is found.
class WidgetStartupUi : public StartupUi {
public:
    // version and picture as for SplashScreen.
    WidgetStartupUi(QString version, QString picture);
    ~WidgetStartupUi() override;

    void setStatus(const QString& text) override;
    void closeSplash() override;
    std::optional<QString> chooseTenant(const QStringList& tenantFolders) override;
    std::optional<QString> chooseDataFolder() override;

    SplashScreen* splash() const { return splash_.get(); }

private:
    QString version_;
    QString picture_;
    std::unique_ptr<SplashScreen> splash_;
};

}  // namespace mivo::frame
