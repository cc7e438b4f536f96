/*
 * Takes a start from the finished login to the end of the event loop and hands back the exit code.
 * run() keeps the window, the working copy, the command registry and the automation server as
 * local variables, while the context, the menu and the server hold only pointers or references to
 * them, so these locals have to outlive app.exec(). Services come first, then the menu, and a
 * document take-over or mode handler runs last, when both are ready. Either of these can end the
 * start before the loop through ctx.run.lquit.
 */
#include "app/StartRoad.h"

#include "app/AutomationServer.h"
#include "app/MainWindow.h"
#include "app/ProgramCommands.h"
#include "frame/core/AppContext.h"
#include "frame/core/DocumentTakeover.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/StartModes.h"
#include "frame/core/TenantDatabase.h"
#include "frame/core/WorkingCopy.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/forms/MenuBarWidget.h"
#include "frame/forms/SplashScreen.h"
#include "frame/login/ShiftRotation.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/UserMenu.h"
#include "platform/expr/Commands.h"
#include "schema/Registry.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace mivo::app {

namespace {

// Step 29 of the start: the local copy of the tenant's tables, made or brought up to date.
std::unique_ptr<frame::WorkingCopy> prepareWorkingCopy(frame::AppContext& ctx,
                                                       const std::function<void(const QString&)>& status) {
    // Only the exact value "1" asks for the copy; a missing setting counts as "0" and gives null.
    if (frame::getsetting(QStringLiteral("lokale_db"), QStringLiteral("0")).toString() != QLatin1String("1"))
        return nullptr;
    // The file sits in a folder named after the tenant, below the temp directory.
    const QString file =
        QDir(QDir(ctx.paths.ctempdir).filePath(frame::tenantFolderName(ctx.tenant.cmandant))).filePath(frame::kTenantDatabaseFile);
    QStringList tables;
    for (const schema::TableSpec& table : schema::Registry::instance().tables())
        tables << table.name;
    try {
        auto copy = std::make_unique<frame::WorkingCopy>(*ctx.tenant.database, file, tables);
        copy->setRefreshSeconds(ctx.run.nrefreshrate);
        copy->setStatus(status);
        copy->refreshAll();
        // Set only once refreshAll() has returned, so a copy that failed halfway never counts as
        // synchronised.
        ctx.run.lsynchro = true;
        return copy;
    } catch (const std::exception&) {
        // std::current_exception() yields the error only inside the handler. The start goes on
        // afterwards, with null instead of a copy.
        frame::reportError(QStringLiteral("Die lokale Kopie in %1 kann nicht angelegt werden; das Programm arbeitet direkt "
                                          "mit der Datenbank des Mandanten.")
                               .arg(QDir::toNativeSeparators(file)),
                           std::current_exception(), QStringLiteral("lokale_db"), QStringLiteral("Lokale Kopie"));
        return nullptr;
    }
}

}  // namespace

int StartRoad::run() {
    frame::AppContext& ctx = frame::appContext();
    const auto window = createMainWindow();
    // Kept because the title shows a loading text until the start is through.
    const QString caption = window->windowTitle();
    window->setWindowTitle(QStringLiteral("mivo wird geladen"));
    window->show();
    // The second splash lives inside the frame window until the navigator is ready.
    QPointer<frame::SplashScreen> start2;
    // An unattended start leaves the pointer null, which turns each status call below into a
    // no-op.
    if (!unattended)
        start2 = new frame::SplashScreen(QCoreApplication::applicationVersion(), splashPicture, window.get());
    // Holds start2 by reference, and the working copy keeps this function too. start2 is declared
    // before both and so outlives them, and as a QPointer it turns null when the splash is
    // deleted, after which late messages are dropped.
    const auto status = [&start2](const QString& text) {
        if (start2) {
            start2->setText(text);
            // The event loop is not running yet, so without this call the new text would not be
            // painted.
            QCoreApplication::processEvents();
        }
    };

    const auto workingCopy = prepareWorkingCopy(ctx, status);
    // The context only borrows the copy; the local variable above stays its owner.
    ctx.services.workingCopy = workingCopy.get();
    status(QStringLiteral("Hauptformular wird geladen"));
    status(QStringLiteral("Anmeldung User : ") + ctx.user.cuserlogin);
    expr::CommandRegistry commands;
    registerProgramCommands(commands, window.get(), QDir(ctx.paths.cdefpath).filePath(QStringLiteral("menu/tb_menu.csv")));
    frame::fillMenuBar(
        window->menuBar(), frame::usermenu2(*ctx.tenant.database, menuTable),
        [&commands](const QString& befehl) { frame::runMenuCommand(commands, befehl); }, window.get());
    status(QStringLiteral("Schichtzuordnung"));
    try {
        frame::rotateShifts(*ctx.tenant.database, QDate::currentDate());
    } catch (const db::DbError&) {
        // The shift change is tried again at the next start.
    }
    status(QStringLiteral("Popup-Menüs werden definiert"));
    ctx.nav.akt_nuser = ctx.user.nuserlogin;
    ctx.session.lockIntervalMs = 333;
    // Deleting the widget also clears the QPointer. In an unattended start the pointer is null and
    // the delete does nothing.
    delete start2.data();
    window->setWindowTitle(caption);
    window->activateWindow();

    // Cleared here so that only the take-over or the handler below decides whether the program
    // ends.
    ctx.run.lquit = false;
    if (!mode && !arguments.s.isEmpty())
        ctx.run.lquit = frame::auftraguebernahme(arguments.ctyp, arguments.s);
    // Only modes of step 42 act at this point; one without a registered handler falls through to
    // the normal event loop. The handler's return value is not used, so it ends the program by
    // setting lquit in the context it receives.
    if (mode && mode->step == 42)
        if (const frame::ModeHandler* handler = frame::StartModes::instance().handler(mode->word)) {
            frame::ModeRun modeRun{*mode, arguments, ctx};
            (*handler)(modeRun);
        }
    if (ctx.run.lquit)
        return 0;
    // A quit() before exec() would have no effect, so it is queued: the loop starts, handles the
    // timer and ends.
    if (unattended)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    // Other programs of the account reach the tenant while the program runs.
    AutomationServer automation({ctx.tenant.database, &commands, [this](std::function<void()> f) { QTimer::singleShot(0, &app, std::move(f)); }});
    if (!unattended)
        automation.listen(automationSocketName());
    const int code = app.exec();
    // Cleared before the local copy is destroyed on return, so the context keeps no dangling
    // pointer.
    ctx.services.workingCopy = nullptr;
    return code;
}

}  // namespace mivo::app
