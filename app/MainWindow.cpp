#include "app/MainWindow.h"
#include "app/LookupServices.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/MenuBaum.h"
#include "frame/rights/Rights.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace mivo::app {

std::unique_ptr<QMainWindow> createMainWindow() {
    frame::AppContext& ctx = frame::appContext();
    const QString registry = QDir(ctx.paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    // The rights check knows every node's key and editions before the window asks it which
    // groups and folders to show.
    QVector<frame::MenuRegistryEntry> entries;
    for (const nav::MenuBaumRow& row : nav::readMenuBaum(registry).rows)
        entries.push_back({row.key, row.csystem, row.nstatus});
    frame::setMenuRegistryEntries(entries);
    auto window = std::make_unique<navigator::Hauptfrm>(*ctx.tenant.database, registry);
    if (!window->registryMessages().isEmpty())
        frame::basemsgbox(window->registryMessages().join(QLatin1Char('\r')), frame::IconExclamation, QStringLiteral("mivo"));
    registerLookupServices(*ctx.tenant.database, registry, window.get());
    navigator::EntryCommands::attach(*window);
    // The main window fills the screen; the maximised state follows where a window manager runs.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return window;
}

}  // namespace mivo::app
