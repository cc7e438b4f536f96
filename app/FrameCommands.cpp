/*
 * Connects the frame's hooks and commands to the running program. One function sets process-wide
 * hooks for error details, mail, beep and the lock panel; the other fills the registry it is
 * given, so each new registry needs its own call. Commands look up the application context when
 * they run, not when they are registered, so a tenant opened later counts. The database commands
 * share one helper that opens a session for the single call.
 */
#include "app/FrameCommands.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/errors/ErrorLog.h"
#include "frame/forms/AboutBox.h"
#include "frame/forms/AuswahlSubsystem.h"
#include "frame/forms/BefehlWindow.h"
#include "frame/forms/Passwort2Dialog.h"
#include "frame/procs/Environment.h"
#include "frame/selection/DelReferenzen.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "ui/base/BasePasswort.h"
#include "navigator/services/StartForm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace mivo::app {

namespace {

// The result is false both when no tenant is open and when the routine itself returns false; the
// caller cannot tell the two apart.
expr::Value onTenant(bool (*routine)(db::DataSession&)) {
    db::Database* database = frame::appContext().tenant.database;
    if (!database)
        return expr::Value(false);
    db::DataSession session(*database);
    return expr::Value(routine(session));
}

// The object names from the window down to the widget, as "form.page.control".
QString objectPath(const QWidget* widget) {
    QStringList names;
    // The window is the last name taken, even if it has a parent. A widget without an object name
    // appears by its class: an unnamed QLineEdit on "kopf" in the window "beleg" gives
    // "beleg.kopf.QLineEdit".
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(QLatin1Char('.'));
}

// Widgets exist only under a QApplication; the console modes run without one.
bool widgetsRun() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

void registerFrameForms() {
    // The error handler's development details name the active form and control.
    frame::ErrorHandlerHooks errors = frame::errorHandlerHooks();
    errors.activeForm = [] {
        const QWidget* window = widgetsRun() ? QApplication::activeWindow() : nullptr;
        return window ? objectPath(window) : QString();
    };
    errors.activeControl = [] {
        const QWidget* focus = widgetsRun() ? QApplication::focusWidget() : nullptr;
        return focus ? objectPath(focus) : QString();
    };
    errors.openMail = [](const QString& mailtoUrl) { return QDesktopServices::openUrl(QUrl(mailtoUrl)); };
    // Puts back the set read above with three members replaced, so the other hooks in it keep
    // their values.
    frame::setErrorHandlerHooks(std::move(errors));
    // The platform's tone; its frequency and length are the platform's own.
    frame::setBeepHandler([](int, int) {
        if (widgetsRun())
            QApplication::beep();
    });
    frame::registerAuswahlSubsystems();

    // The command window hides behind the administrator lock panel when "passwortschutz" is "1".
    frame::setBefehlLockPanelFactory(
        [](QWidget* parent, std::function<void()> passed, std::function<void()> giveUp) -> QWidget* {
            auto* panel = new ui::BasePasswort(parent);
            // With `parent` as context object, Qt drops both connections when it is destroyed, so
            // neither callback can run after that.
            QObject::connect(panel, &ui::BasePasswort::passed, parent, std::move(passed));
            QObject::connect(panel, &ui::BasePasswort::gaveUp, parent, std::move(giveUp));
            return panel;
        });
}

void registerFrameCommands(expr::CommandRegistry& registry, QWidget* mainWindow) {
    // The stored lambda keeps a reference to the registry and the bare window pointer, so both
    // must stay valid as long as the command can be called.
    registry.registerForm(QStringLiteral("befehl"), [&registry, mainWindow](const expr::CallContext&) {
        const frame::AppContext& ctx = frame::appContext();
        frame::BefehlWindow* window = frame::befehl(registry, ctx.user, ctx.run.lentwicklung,
                                                    frame::gettestsetting(QStringLiteral("passwortschutz")),
                                                    mainWindow);
        if (window) {
            // show() returns at once and no pointer is kept here, so the window has to delete
            // itself on closing.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        return expr::Value(window != nullptr);
    });
    registry.registerForm(QStringLiteral("passwort2"), [mainWindow](const expr::CallContext&) {
        return expr::Value(frame::passwort2(frame::appContext().tenant.database,
                                            QStringLiteral("Passworteingabe"), false, {}, mainWindow));
    });
    registry.registerRoutine(QStringLiteral("beenden"), [mainWindow](const expr::CallContext&) {
        // close() sends a close event the window may refuse; the command answers true either way.
        mainWindow->close();
        return expr::Value(true);
    });
    registry.registerRoutine(QStringLiteral("Aboutbox"), [mainWindow](const expr::CallContext&) {
        frame::Aboutbox(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(), mainWindow);
        return expr::Value(true);
    });
    registry.registerRoutine(QStringLiteral("del_referenzen"), [](const expr::CallContext&) {
        return onTenant(&frame::del_referenzen);
    });
    registry.registerRoutine(QStringLiteral("korrektur"), [](const expr::CallContext&) {
        return onTenant(&frame::zeitbuchungenKorrigieren);
    });
}

}  // namespace mivo::app
