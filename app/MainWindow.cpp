#include "app/MainWindow.h"
#include "app/LookupServices.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "ui/main/EntryCommands.h"
#include "ui/main/Hauptfrm.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace mivo::app {

std::unique_ptr<QMainWindow> createMainWindow() {
    frame::AppContext& ctx = frame::appContext();
    const QString registry = QDir(ctx.paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    auto window = std::make_unique<nav::Hauptfrm>(*ctx.tenant.database, registry);
    if (!window->registryMessages().isEmpty())
        frame::basemsgbox(window->registryMessages().join(QLatin1Char('\r')), frame::IconExclamation, QStringLiteral("mivo"));
    registerLookupServices(*ctx.tenant.database, registry, window.get());
    nav::EntryCommands::attach(*window);
    // The main window fills the screen; the maximised state follows where a window manager runs.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return window;
}

}  // namespace mivo::app
