#include "app/FirstUser.h"
#include "app/FrameCommands.h"
#include "app/NewTenantCommand.h"
#include "app/PlaceholderWindow.h"
#include "app/SchemaUpdateService.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/StartupSequence.h"
#include "frame/core/TenantDatabase.h"
#include "frame/data/ChangeHistory.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/LoginDialog.h"
#include "frame/forms/MenuBarWidget.h"
#include "frame/forms/WidgetMessageService.h"
#include "frame/forms/WidgetStartupUi.h"
#include "frame/login/Anmeldung.h"
#include "frame/login/LoginSession.h"
#include "frame/login/ShiftRotation.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/UserMenu.h"
#include "platform/expr/Commands.h"
#include "platform/os/Processes.h"
#include "platform/os/SpecialFolders.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

void describeApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Tessavorn"));
    QCoreApplication::setApplicationName(QStringLiteral("mivo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIVO_VERSION));
}

}  // namespace

int main(int argc, char** argv) {
    // A new tenant database gets every table of the schema and its first user; every tenant
    // connection works with the schema's table layouts.
    mivo::frame::setTenantDatabaseCreator([](mivo::db::Database& db) {
        mivo::schema::createTenantSchema(db);
        mivo::app::addFirstAdministrator(db);
    });
    mivo::frame::setTenantCatalog(&mivo::schema::Registry::instance());
    mivo::app::registerSchemaUpdate();

    QStringList values;
    for (int i = 1; i < argc; ++i)
        values << QString::fromLocal8Bit(argv[i]);

    if (!values.isEmpty() && values.first() == QLatin1String("--neuer-mandant")) {
        QCoreApplication core(argc, argv);
        describeApplication();
        return mivo::app::runNewTenantCommand(values.mid(1));
    }

    QApplication app(argc, argv);
    describeApplication();
    mivo::frame::WidgetMessageService messages;
    mivo::frame::setMessageService(&messages);

    mivo::frame::StartEnvironment env;
    env.runningFile = mivo::os::runningProgramFile();
    const QDir programFolder = QFileInfo(env.runningFile).absoluteDir();
    mivo::frame::WidgetStartupUi ui(QCoreApplication::applicationVersion(),
                                    programFolder.filePath(QStringLiteral("symbole/login.jpg")));
    env.vendorDataRoot = mivo::os::vendorDataFolder();
    env.userDataRoot = mivo::os::appDataFolder();
    env.tempRoot = mivo::os::tempFolder();
    // Started without values, the program falls back to a demo tenant of the user's own.
    if (values.isEmpty())
        env.demoFolder = QDir(mivo::os::appDataFolder()).filePath(QStringLiteral("daten.demo"));
    env.launch = [](const mivo::frame::LaunchRequest& request) {
        return mivo::os::startProgram(request.program, request.arguments, request.workingFolder);
    };

    mivo::frame::InstanceState instance;
    mivo::frame::AnmeldungEnvironment login;
    login.showForm = [](mivo::frame::LoginSession& session) {
        mivo::frame::LoginDialog form(session);
        const auto& paths = mivo::frame::appContext().paths;
        form.setUpdateWatch(paths.cmivofilename, paths.cmivonet);
        form.exec();
    };
    login.status = [&ui](const QString& text) { ui.setStatus(text); };
    mivo::frame::StartupSequence sequence(std::move(env), ui, mivo::frame::makeLoginHook(instance, login));
    const auto outcome = sequence.run(mivo::frame::StartArguments::fromList(values.mid(0, 5)));
    if (outcome != mivo::frame::StartOutcome::LoginReached)
        return outcome == mivo::frame::StartOutcome::HandedOver ? 0 : 1;

    mivo::frame::AppContext& ctx = mivo::frame::appContext();
    mivo::frame::changeHistory().setUser(ctx.user.nuserlogin);
    try {
        mivo::frame::rotateShifts(*ctx.tenant.database, QDate::currentDate());
    } catch (const mivo::db::DbError&) {
        // The shift change is tried again at the next start.
    }

    // The main window is not built yet.
    ui.closeSplash();
    mivo::app::PlaceholderWindow window;
    mivo::expr::CommandRegistry commands;
    mivo::app::registerFrameCommands(commands, &window);
    const QString menuTable = QDir(ctx.paths.cdefpath).filePath(QStringLiteral("menu/tb_menu.csv"));
    mivo::frame::fillMenuBar(
        window.menuBar(), mivo::frame::usermenu2(*ctx.tenant.database, menuTable),
        [&commands](const QString& befehl) { mivo::frame::runMenuCommand(commands, befehl); }, &window);
    window.show();
    const int code = app.exec();
    mivo::frame::shutdownLoggedIn(ctx, instance);
    mivo::frame::setMessageService(nullptr);
    return code;
}
