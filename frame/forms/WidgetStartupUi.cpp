#include "frame/forms/WidgetStartupUi.h"

#include "frame/forms/Dateiwahl.h"
#include "frame/forms/SplashScreen.h"
#include "frame/forms/TenantChoiceDialog.h"

#include <QCoreApplication>

namespace mivo::frame {

WidgetStartupUi::WidgetStartupUi(QString version, QString picture)
    : version_(std::move(version)), picture_(std::move(picture)) {}

WidgetStartupUi::~WidgetStartupUi() = default;

void WidgetStartupUi::setStatus(const QString& text) {
    if (!splash_)
        splash_ = std::make_unique<SplashScreen>(version_, picture_);
    splash_->setText(text);
    // The start runs synchronously; let the splash paint each new status.
    QCoreApplication::processEvents();
}

void WidgetStartupUi::closeSplash() { splash_.reset(); }

std::optional<QString> WidgetStartupUi::chooseTenant(const QStringList& tenantFolders) {
    return datenauswahl(tenantFolders, splash_.get());
}

std::optional<QString> WidgetStartupUi::chooseDataFolder() {
    const QString folder = frame::ordnerWaehlen(
        splash_.get(), QStringLiteral("Datenverzeichnis auswählen"));
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

}  // namespace mivo::frame
