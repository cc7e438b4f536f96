#include "app/ProgramMain.h"

#include "app/AutomationServer.h"
#include "app/GermanTranslations.h"
#include "app/PrintDefinitionForms.h"
#include "app/PrintForms.h"
#include "app/ProgramRegistration.h"
#include "app/FrameCommands.h"
#include "app/GuardedApplication.h"
#include "app/NewTenantCommand.h"
#include "app/MainWindow.h"
#include "app/StartRoad.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "app/Unattended.h"
#include "frame/core/AppContext.h"
#include "frame/core/ProgramFolder.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/data/ChangeHistory.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ConsoleMessageService.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/FatalError.h"
#include "frame/errors/UserError.h"
#include "frame/forms/LoginDialog.h"
#include "frame/forms/MenuBarWidget.h"
#include "frame/forms/WidgetMessageService.h"
#include "frame/forms/WidgetStartupUi.h"
#include "frame/login/Anmeldung.h"
#include "frame/login/LoginSession.h"
#include "frame/login/ShiftRotation.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "frame/menu/UserMenu.h"
#include "platform/expr/Commands.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/os/Processes.h"
#include "platform/os/SpecialFolders.h"
#include "ui/base/ProgramStyle.h"
#include "ui/base/StandardDialogFit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

void describeApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Tessavorn"));
    QCoreApplication::setApplicationName(QStringLiteral("mivo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIVO_VERSION));
}

int runProgram(QApplication& app, const QStringList& values, bool unattended);

// Logs the instance off however the program ends after the login.
struct LogOffAtEnd {
    mivo::frame::AppContext& ctx;
    mivo::frame::InstanceState& instance;
    ~LogOffAtEnd() {
        try {
            mivo::frame::shutdownLoggedIn(ctx, instance);
            if (auto* logi = mivo::articles::costing::konstruktionsprogramm())
                logi->programmende();
        } catch (...) {
            // The locks die with the process; the next start removes the ended rows.
        }
    }
};

}  // namespace


// Exit codes: 0 ended normally, 1 the start ended with a message or nobody logged in,
// 2 wrong call of --neuer-mandant, 3 ended by an unexpected error (told and logged).
namespace mivo::app {

int programMain(int argc, char** argv) try {
    mivo::os::pinLocalTimeZone();
    // A new tenant database gets every table of the schema and its first user; every tenant
    // connection works with the schema's table layouts.
    mivo::app::registerProgram();

    QStringList values;
    for (int i = 1; i < argc; ++i)
        values << QString::fromLocal8Bit(argv[i]);

    if (!values.isEmpty() && values.first() == QLatin1String("--neuer-mandant")) {
        QCoreApplication core(argc, argv);
        describeApplication();
        return mivo::frame::runGuarded([&] { return mivo::app::runNewTenantCommand(values.mid(1)); });
    }
    if (!values.isEmpty() && values.first() == QLatin1String("--automation")) {
        QCoreApplication core(argc, argv);
        describeApplication();
        return mivo::app::runAutomationClient(values.mid(1));
    }
    if (!values.isEmpty() && values.first().startsWith(QLatin1String("--"))) {
        // An option the program does not know: nothing is started and nothing written.
        QCoreApplication core(argc, argv);
        describeApplication();
        mivo::frame::ConsoleMessageService console;
        mivo::frame::setMessageService(&console);
        mivo::frame::basemsgbox(QStringLiteral("Unbekannte Angabe „%1“; das Programm wird nicht gestartet. Aufruf: mivo [Startmodus [Werte ...]] oder "
                                               "mivo --neuer-mandant <Ordner> [<Name>] oder mivo --automation <Methode> [<Werte> ...].")
                                    .arg(values.first()),
                                mivo::frame::IconStop, QStringLiteral("Programmstart"));
        mivo::frame::setMessageService(nullptr);
        return mivo::frame::kExitWrongCall;
    }

    mivo::app::useGermanSystemDates();
    mivo::app::GuardedApplication app(argc, argv);
    describeApplication();
    mivo::app::installGermanTranslations(app);
    mivo::ui::installProgramStyle();
    mivo::ui::fitStandardDialogs(app);
    // A batch mode runs without a user at the screen: its messages are logged and answered.
    const mivo::frame::StartModeSpec* mode = mivo::frame::StartModes::instance().match(values.value(0));
    const bool unattended = mivo::app::unattendedRun() || (mode && mode->unattended());
    mivo::frame::WidgetMessageService widgetMessages;
    mivo::frame::ConsoleMessageService consoleMessages;
    mivo::frame::setMessageService(unattended ? static_cast<mivo::frame::MessageService*>(&consoleMessages)
                                              : &widgetMessages);
    const int code = mivo::frame::runGuarded([&] { return runProgram(app, values, unattended); });
    mivo::frame::setMessageService(nullptr);
    return code;
} catch (...) {
    // The services of the body are gone; the headless one prints to standard error.
    mivo::frame::setMessageService(nullptr);
    return mivo::frame::reportFatalError(std::current_exception());
}

}  // namespace mivo::app

namespace {

int runProgram(QApplication& app, const QStringList& values, bool unattended) {
    mivo::frame::StartEnvironment env;
    env.runningFile = mivo::os::runningProgramFile();
    const QDir programFolder = QFileInfo(env.runningFile).absoluteDir();

    // The shipped menu bar table is read first: a program without it cannot be used, and a
    // start that ends here has changed nothing.
    std::vector<mivo::frame::MenuTableRow> menuTable;
    try {
        mivo::os::PathMapper mapper;
        const auto folders = mivo::frame::resolveProgramFolders(env.runningFile, mapper);
        menuTable = mivo::frame::readMenuTable(QDir(folders.cdefpath).filePath(QStringLiteral("menu/tb_menu.csv")));
    } catch (const std::exception&) {
        mivo::frame::reportError(QStringLiteral("Das Programm kann nicht starten."), std::current_exception(),
                                 QStringLiteral("usermenu2"), QStringLiteral("Programmstart"));
        return 1;
    }

    // Every write of the program passes the stamps and the history, whoever opens the session.
    mivo::frame::attachStandardHooksToEverySession([] { return mivo::frame::appContext().user.nuserlogin; });

    mivo::frame::WidgetStartupUi widgetUi(QCoreApplication::applicationVersion(),
                                          programFolder.filePath(QStringLiteral("symbole/login.jpg")));
    mivo::app::UnattendedStartupUi unattendedUi;
    mivo::frame::StartupUi& ui = unattended ? static_cast<mivo::frame::StartupUi&>(unattendedUi) : widgetUi;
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
    login.showForm = [unattended](mivo::frame::LoginSession& session) {
        if (unattended)
            return mivo::app::unattendedLogin(session);
        mivo::frame::LoginDialog form(session);
        const auto& paths = mivo::frame::appContext().paths;
        form.setUpdateWatch(paths.cmivofilename, paths.cmivonet);
        form.exec();
    };
    login.status = [&ui](const QString& text) { ui.setStatus(text); };
    // The tenant a start mode wants preselected is known only once the mode has run.
    mivo::frame::LoginHook loginHook = [&instance, login](mivo::frame::AppContext& ctx) {
        mivo::frame::AnmeldungEnvironment wanted = login;
        wanted.wantedTenant = ctx.run.pcmandantshouldbe;
        return mivo::frame::makeLoginHook(instance, wanted)(ctx);
    };
    const auto arguments = mivo::frame::StartArguments::fromList(values.mid(0, 5));
    mivo::frame::StartupSequence sequence(std::move(env), ui, loginHook);
    const auto outcome = sequence.run(arguments);
    if (outcome == mivo::frame::StartOutcome::ModeEnded)
        return sequence.exitCode();
    if (outcome != mivo::frame::StartOutcome::LoginReached)
        return outcome == mivo::frame::StartOutcome::HandedOver ? 0 : 1;

    mivo::frame::AppContext& ctx = mivo::frame::appContext();
    const LogOffAtEnd logOff{ctx, instance};
    mivo::frame::changeHistory().setUser(ctx.user.nuserlogin);
    ui.closeSplash();
    mivo::app::loadPrintDefinitions();
    mivo::app::registerFaxOutbox();
    mivo::app::StartRoad road{app, menuTable, sequence.mode(), arguments, unattended,
                              programFolder.filePath(QStringLiteral("symbole/login.jpg"))};
    return road.run();
}

}  // namespace
