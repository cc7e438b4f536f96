#include "app/MainWindow.h"
#include "app/LookupServices.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "ui/main/Hauptfrm.h"

#include <QDir>

namespace mivo::app {

std::unique_ptr<QMainWindow> createMainWindow() {
    frame::AppContext& ctx = frame::appContext();
    const QString registry = QDir(ctx.paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    auto window = std::make_unique<nav::Hauptfrm>(*ctx.tenant.database, registry);
    if (!window->registryMessages().isEmpty())
        frame::basemsgbox(window->registryMessages().join(QLatin1Char('\r')), frame::IconExclamation, QStringLiteral("mivo"));
    registerLookupServices(*ctx.tenant.database, registry, window.get());
    window->resize(1024, 768);
    return window;
}

}  // namespace mivo::app
