/*
 * Runs the start from an empty process state to a finished login, or ends it early with an outcome
 * that says why. run() goes through fixed steps, and each one fills the shared AppContext with
 * values the next ones read: workstation folder, program folder, tenant folder, derived paths,
 * open database. Between the steps leavesAt() gives a start mode the chance to run its handler
 * and, usually, to end the start there. The sequence owns the local settings, the database, the
 * settings cache and the documentation sink, while the context holds only plain pointers to them.
 * It must therefore outlive the code that uses those pointers, and its destructor takes them back.
 */
#include "frame/core/StartupSequence.h"

#include "frame/core/SessionOptions.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupUi.h"
#include "frame/core/TenantDatabase.h"
#include "frame/core/TenantFolders.h"
#include "frame/core/WorkstationFolder.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/errors/UserError.h"
#include "platform/ini/IniFile.h"
#include "platform/os/FileTimes.h"
#include "platform/os/ProcessAccount.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/WritableFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

namespace mivo::frame {

namespace {

const QString kSettingsTitle = QStringLiteral("Einstellungen");
const QString kStartTitle = QStringLiteral("Programmstart");

// Used for message texts and for the stored tenant path only; the paths in the context keep Qt's
// forward slashes.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

// Values beyond the fifth are ignored, and fields without a value stay empty, so a list of two
// fills ctyp and s only.
StartArguments StartArguments::fromList(const QStringList& values) {
    StartArguments a;
    QString* fields[] = {&a.ctyp, &a.s, &a.cdpath, &a.ctext, &a.nmodul};
    for (int i = 0; i < 5 && i < values.size(); ++i)
        *fields[i] = values.at(i);
    return a;
}

StartupSequence::StartupSequence(StartEnvironment environment, StartupUi& ui, LoginHook login)
    : env_(std::move(environment)), ui_(ui), login_(std::move(login)) {
    // Filled in here so that later calls need no test for an empty function. The launch and
    // preUpdate hooks have no default and are tested where they are used.
    if (!env_.isWritableFolder)
        env_.isWritableFolder = [](const QString& folder) { return os::isWritableFolder(folder); };
}

// Each context pointer is cleared only while it still points to this object's own resource, so one
// set by somebody else since then survives. This body runs before the members are destroyed; they
// then go in reverse order of declaration, the documentation sink before the database it was built
// on.
StartupSequence::~StartupSequence() {
    Services& services = appContext().services;
    if (services.localSettings == settings_.get())
        services.localSettings = nullptr;
    if (services.settingsCache == &cache_)
        services.settingsCache = nullptr;
    if (services.globDoku == globDoku_.get())
        services.globDoku = nullptr;
    if (appContext().tenant.database == tenantDb_.get())
        appContext().tenant.database = nullptr;
}

void StartupSequence::status(const QString& text) {
    // Only the interactive start shows a splash; the other modes have no status display yet.
    if (splashOpen_)
        ui_.setStatus(text);
}

QDateTime StartupSequence::now() const {
    // A fixed time in the environment replaces the clock, which makes the backup of the
    // workstation folder and the age limit of temporary files repeatable.
    return env_.now.isValid() ? env_.now : QDateTime::currentDateTime();
}

StartOutcome StartupSequence::run(const StartArguments& arguments) {
    AppContext& ctx = appContext();
    // Everything from an earlier run is dropped first, so a field that no later step sets keeps
    // its default value.
    ctx = AppContext{};
    ctx.run.ctyp = arguments.ctyp;
    ctx.run.nrefreshrate = 30;
    ctx.session = SessionOptions{};
    // Decides about the splash and the message on reset settings; which road the start takes
    // depends on mode_ instead.
    const bool interactive = arguments.ctyp.isEmpty();

    splashOpen_ = false;
    exitCode_ = 0;
    excelDecided_ = false;
    // Borrowed from the caller for resolveTenant(), so the pointer is good only as long as the
    // caller's object lives.
    arguments_ = &arguments;
    mode_ = StartModes::instance().match(arguments.ctyp);
    // A mode that cannot run says so before anything is written.
    if (refuseMode(arguments))
        return StartOutcome::ModeEnded;
    // A provisional value taken from the running file, so that a mode leaving at step 5 already
    // has a program folder. prepareProgramFolder() replaces both paths with the resolved ones.
    ctx.paths.cdefpath = QFileInfo(env_.runningFile).absolutePath();
    ctx.paths.clocalpath = ctx.paths.cdefpath;
    if (leavesAt(5, ctx, arguments))
        return StartOutcome::ModeEnded;
    if (!prepareWorkstation(ctx, interactive))
        return StartOutcome::Aborted;
    if (!prepareProgramFolder(ctx, arguments))
        return StartOutcome::HandedOver;

    status(QStringLiteral("Globale Variablen werden definiert"));
    ctx.nav.akt_ntyp = 0;
    ctx.run.ng_fontcharset = 0;
    ctx.user.nuserwerk = 0;
    ctx.nav.akt_nwerid = 0;
    checkComponents();
    ctx.nav.akt_ckategorie.clear();
    cleanTemporaryFiles(ctx);

    status(QStringLiteral("Suchpfade werden festgelegt"));
    if (!resolveTenant(ctx))
        return StartOutcome::Aborted;
    placeWritableFolders(ctx);
    ctx.run.cfirmalogin.clear();
    ctx.run.nsystem = 0;
    // Holds while the modes of step 20 run; it goes back to 0 once the tenant database is open,
    // before the modes of step 22.
    ctx.user.nuserlogin = 999;
    if (mode_ && mode_->word == QLatin1String("excel") &&
        getglobsetting(QStringLiteral("adressliste"), QString()).isEmpty()) {
        // Without the list's file the word names no mode: the interactive start runs.
        mode_ = StartModes::instance().match(arguments.ctyp, false);
    }
    // Lifts the exception for "excel" in refuseMode(), so the next call checks its handler and
    // values as well. A mode that passed the first check merely passes the same tests again.
    excelDecided_ = true;
    if (refuseMode(arguments))
        return StartOutcome::ModeEnded;
    if (leavesAt(20, ctx, arguments))
        return StartOutcome::ModeEnded;

    status(QStringLiteral("Datenbank wird geöffnet"));
    if (!openTenantDatabase(ctx))
        return StartOutcome::Aborted;
    ctx.user.cuserkz.clear();
    // The modes of step 22 start without a user; a handler that needs one has to set it itself.
    ctx.user.nuserlogin = 0;
    if (leavesAt(22, ctx, arguments))
        return StartOutcome::ModeEnded;

    // The document folders are created only from here on, so a mode that ended at step 5, 20 or 22
    // has not caused them to be made.
    const QString docs = ctx.paths.documentsRoot;
    for (const char* folder : {"Serienbriefe", "Anschreiben", "Dokumente"})
        os::ensureFolder(QDir(docs).filePath(QString::fromLatin1(folder)));
    ctx.paths.cmainmenu = QDir(ctx.paths.cdefpath).filePath(QStringLiteral("menu/tb_menu"));
    ctx.run.cversion = QCoreApplication::applicationVersion().isEmpty()
                           ? QStringLiteral("0.0.0")
                           : QCoreApplication::applicationVersion();

    if (!runPreUpdate(ctx))
        return StartOutcome::Aborted;
    // Comes after the pre-update and before the login, so the log location chosen in
    // placeWritableFolders() applies from here on.
    setErrorLogLocation(ctx.paths.logFolder, QStringLiteral("mivo"));

    ctx.user.cuserlogin = QStringLiteral("noch nicht angemeldet");
    // Published only now, so the handlers of steps 5, 20 and 22 find no settings cache in the
    // context.
    ctx.services.settingsCache = &cache_;
    if (leavesAt(26, ctx, arguments))
        return StartOutcome::ModeEnded;
    status(QStringLiteral("Anmeldung"));
    if (splashOpen_)
        ui_.closeSplash();
    // Later status() calls become no-ops, since there is no splash left to write to.
    splashOpen_ = false;
    // A missing login hook counts as a refusal, not as consent.
    if (!login_ || !login_(ctx))
        return StartOutcome::LoginRefused;
    afterLogin(ctx);
    return StartOutcome::LoginReached;
}

// Returns true when the start must end, after telling the user and setting the exit code. The
// handler is tested before the values, so a mode that lacks both reports kExitNotAvailable.
bool StartupSequence::refuseMode(const StartArguments& arguments) {
    if (!mode_)
        return false;
    // "excel" is decided once the tenant's global settings are known (step 20).
    if (mode_->word == QLatin1String("excel") && !excelDecided_)
        return false;
    if (!StartModes::instance().handler(mode_->word)) {
        basemsgbox(modeNotAvailableText(*mode_), IconStop, kStartTitle);
        exitCode_ = kExitNotAvailable;
        return true;
    }
    const QString missing = modeMissingValuesText(*mode_, arguments);
    if (!missing.isEmpty()) {
        basemsgbox(missing, IconStop, kStartTitle);
        exitCode_ = kExitWrongCall;
        return true;
    }
    return false;
}

// True means that run() has to stop with ModeEnded. A batch or kiosk mode ends the start even when
// its handler returns 0. A mode with goesOn that returns 0 gives false and the start continues,
// while a return of 2 ends it with exit code 2.
bool StartupSequence::leavesAt(int step, AppContext& ctx, const StartArguments& arguments) {
    if (!mode_ || mode_->step != step)
        return false;
    const ModeHandler* handler = StartModes::instance().handler(mode_->word);
    if (!handler)
        return false;
    ModeRun run{*mode_, arguments, ctx};
    exitCode_ = (*handler)(run);
    // An interactive mode changes one detail; the start goes on unless it failed.
    if (mode_->goesOn || mode_->kind == ModeKind::Interactive)
        return exitCode_ != 0;
    return true;
}

void StartupSequence::afterLogin(AppContext& ctx) {
    // Raises an unset instance number to 1 and leaves higher ones alone: 0 becomes 1, 3 stays 3.
    ctx.run.ninstanz = qMax(1, ctx.run.ninstanz);
    // run() cleared this name before the database was opened, so its content comes from a mode
    // handler or the login hook. The comparison looks at the beginning only and ignores case.
    if (ctx.run.cfirmalogin.startsWith(QLatin1String("Zulmar"), Qt::CaseInsensitive))
        ctx.run.nsystem = 3;
    ctx.run.cfirma = ctx.run.cfirmalogin;
    // Local search copies are kept only when the tenant asks for them.
    if (getglobsetting(QStringLiteral("artikellokal"), QStringLiteral("0")) != QLatin1String("1")) {
        // Reached for every value other than exactly "1", including a missing setting. The folder
        // is the tenant's own part of the workstation folder, so the copies of other tenants stay.
        const QDir local(ctx.paths.clocaldatapath2);
        for (const QString& file : local.entryList({QStringLiteral("artikelsuch.*")}, QDir::Files))
            QFile::remove(local.filePath(file));
    }
    // Selections of the last session start empty.
    if (settings_)
        settings_->removeRows(QStringLiteral("Selected"), ctx.tenant.cmandant);
}

// Only a missing workstation folder stops the start. Settings that were reset or cannot be opened
// lead to a message at most, and settings_ may be null afterwards.
bool StartupSequence::prepareWorkstation(AppContext& ctx, bool interactive) {
    const QString programFolder = QFileInfo(env_.runningFile).absolutePath();
    const WorkstationFolderResult folder =
        prepareWorkstationFolder(env_.vendorDataRoot, programFolder, now());
    if (folder.folder.isEmpty()) {
        basemsgbox(QStringLiteral("Der Arbeitsplatzordner in %1 kann nicht angelegt werden. Das "
                                  "Programm wird beendet.")
                       .arg(native(env_.vendorDataRoot)),
                   IconStop, kSettingsTitle);
        return false;
    }
    ctx.paths.clocaldatapath = folder.folder;
    if (folder.settingsReset && interactive)
        basemsgbox(QStringLiteral("Die settings.dbf konnte nicht gesichert werden. Sie wird auf die "
                                  "Standarteinstellungen zurückgesetzt. Bitte bei der Tessavorn "
                                  "melden!"),
                   IconStop, kSettingsTitle);
    if (interactive) {
        // Must be set before the status call below, because status() drops its text while the flag
        // is false.
        splashOpen_ = true;
        status(QStringLiteral("Programm wird gestartet"));
    }
    try {
        settings_ = LocalSettings::open(QDir(folder.folder).filePath(kLocalSettingsFile));
        // Reached only when opening succeeded; after an exception the context pointer stays as the
        // reset in run() left it.
        ctx.services.localSettings = settings_.get();
    } catch (const db::DbError& e) {
        // Without the local table every workstation setting takes its default.
        basemsgbox(QStringLiteral("Die Arbeitsplatzeinstellungen können nicht geöffnet werden. Es "
                                  "gelten die Standardwerte.\n%1")
                       .arg(userErrorMessage(e)),
                   IconExclamation, kSettingsTitle);
    }
    return true;
}

// Returns false only when another program file was really started and this process should end.
// Without a launcher request, without a launch hook or after a failed launch, this program carries
// on itself.
bool StartupSequence::prepareProgramFolder(AppContext& ctx, const StartArguments& arguments) {
    const ProgramFolders folders = resolveProgramFolders(env_.runningFile, env_.pathMapper);
    ctx.paths.cdefpath = folders.cdefpath;
    ctx.paths.clocalpath = folders.clocalpath;
    ctx.paths.cmivofilename = folders.cmivofilename;
    ctx.paths.cmivonet = folders.cmivonet;
    ctx.paths.cdefpath2 = folders.cdefpath;
    ctx.paths.capplication = folders.capplication;
    ctx.run.lentwicklung = false;

    const auto launch = launcherHandOver(folders.cdefpath, folders.cmivofilename, arguments.toList());
    if (!launch || !env_.launch)
        return true;
    if (env_.launch(*launch))
        return false;
    basemsgbox(QStringLiteral("Das Programm %1 konnte nicht gestartet werden. Dieses Programm "
                              "läuft weiter.")
                   .arg(native(launch->program)),
               IconExclamation, kStartTitle);
    return true;
}

void StartupSequence::checkComponents() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        basemsgbox(QStringLiteral("qsqlite fehlt"), IconStop, kStartTitle);
}

void StartupSequence::cleanTemporaryFiles(AppContext& ctx) {
    status(QStringLiteral("Temp-Dateien werden gelöscht"));
    // Only the program's own temporary folder: the shared one holds other programs' files.
    const QString root = env_.tempRoot.isEmpty() ? os::tempFolder() : env_.tempRoot;
    const QString user = os::processAccountName();
    // Each account gets its own subfolder, for example "mivo-anna" for the account anna, and plain
    // "mivo" when the name is unknown.
    const QString folder =
        QDir(root).filePath(user.isEmpty() ? QStringLiteral("mivo") : QStringLiteral("mivo-") + user);
    if (!os::ensureFolder(folder))
        return;
    // Set only when the folder exists, so a filled ctempdir names a folder that could be provided.
    ctx.paths.ctempdir = folder;
    // Files another running instance may still show are spared: only files older than an hour
    // go (Windows refuses to delete files in use, other systems do not).
    const QDateTime limit = now().addSecs(-3600);
    const QStringList patterns = {"*.tmp", "*.cdx", "*.dbl", "*.doc", "*.xls", "*.frx",
                                  "*.frt", "*.emf", "*.pdf", "*.tif", "*.htm"};
    for (const QFileInfo& file : QDir(folder).entryInfoList(patterns, QDir::Files))
        if (file.lastModified() < limit)
            QFile::remove(file.absoluteFilePath());
}

// Finds the tenant's data folder by one of two roads. A mode with its own folder rule gets that
// folder or a refusal. Otherwise the remembered path, the user's choice or the demo tenant is
// used, with daten of the program folder as the last resort. On success cdatapath, cdatabase and
// cmandant are set together; on failure the user has been told.
bool StartupSequence::resolveTenant(AppContext& ctx) {
    // A mode with a folder of its own takes it as it is: no choice, nothing remembered.
    QString modeFolder = mode_ ? modeDataFolder(*mode_, *arguments_, ctx.paths.cdefpath) : QString();
    // A fourth value for terminal2 overrides whatever folder the mode's row names; blanks alone do
    // not count as a value.
    if (mode_ && mode_->word == QLatin1String("terminal2") && !arguments_->ctext.trimmed().isEmpty())
        modeFolder = barcodeDataFolder(env_.pathMapper);
    if (!modeFolder.isEmpty()) {
        if (!holdsDatabase(modeFolder)) {
            basemsgbox(QStringLiteral("Im Datenordner %1 wurde keine Datenbank gefunden. Das Programm wird beendet.")
                           .arg(native(modeFolder)),
                       IconStop, kStartTitle);
            return false;
        }
        ctx.paths.cdatapath = QFileInfo(modeFolder).absoluteFilePath();
        ctx.paths.cdatabase = QDir(ctx.paths.cdatapath).filePath(kTenantDatabaseFile);
        ctx.tenant.cmandant = tenantNameOf(ctx.paths.cdatapath);
        return true;
    }
    // The path is stored in native form and goes through the path mapper before use; an empty one
    // is passed on unmapped, meaning that nothing is remembered.
    const QString stored = getsetting(QStringLiteral("mivodatapath"), QString()).toString();
    DataFolderRequest request{ctx.paths.cdefpath,
                              stored.isEmpty() ? QString() : env_.pathMapper.toLocal(stored),
                              env_.demoFolder};
    DataFolderResult resolved = resolveDataFolder(request, ui_);
    // Kept even if no folder was chosen, because the scan result is valid independently of the
    // choice.
    ctx.tenant.adaten = resolved.scan.adaten;
    ctx.tenant.nmandanten = resolved.scan.nmandanten;
    if (resolved.dataFolder.isEmpty()) {
        basemsgbox(QStringLiteral("Es wurde kein Datenordner gewählt. Das Programm wird beendet."),
                   IconStop, kStartTitle);
        return false;
    }
    QString folder = resolved.dataFolder;
    // Only the demo tenant is created on the fly. Any other chosen folder without a database falls
    // through to the standard folder below.
    if (resolved.usedDemo && !holdsDatabase(folder)) {
        const NewTenantResult created =
            createTenantFolder(QFileInfo(folder).absolutePath(), tenantNameOf(folder), true);
        if (!created.ok) {
            basemsgbox(created.message, IconStop, kStartTitle);
            return false;
        }
    }
    if (!holdsDatabase(folder)) {
        const QString standard = QDir(ctx.paths.cdefpath).filePath(QStringLiteral("daten"));
        if (!holdsDatabase(standard)) {
            basemsgbox(QStringLiteral("Im Datenordner %1 wurde keine Datenbank gefunden. Bitte "
                                      "legen Sie einen Mandanten an oder wählen Sie einen anderen "
                                      "Datenordner. Das Programm wird beendet.")
                           .arg(native(folder)),
                       IconStop, kStartTitle);
            return false;
        }
        // From here on the standard folder replaces the chosen one completely, so it is also the
        // one that is tested for writing and remembered.
        folder = QFileInfo(standard).absoluteFilePath();
    }
    // Tested before the path is saved, so a write-protected folder is never remembered for the
    // next start.
    if (!env_.isWritableFolder(folder)) {
        basemsgbox(QStringLiteral("Der Datenordner %1 ist schreibgeschützt. Ohne Schreibrecht kann "
                                  "das Programm nicht damit arbeiten. Das Programm wird beendet.")
                       .arg(native(folder)),
                   IconStop, kStartTitle);
        return false;
    }
    savesetting(QStringLiteral("mivodatapath"), native(folder));
    ctx.paths.cdatapath = folder;
    ctx.paths.cdatabase = QDir(folder).filePath(kTenantDatabaseFile);
    ctx.tenant.cmandant = tenantNameOf(folder);
    return true;
}

// Needs the tenant folder and name from resolveTenant(), since several paths are built from them.
// It only decides on paths here; the config folder and the tenant's local folder are created after
// the database has opened.
void StartupSequence::placeWritableFolders(AppContext& ctx) {
    const QString program = ctx.paths.cdefpath;
    const QString user = env_.userDataRoot.isEmpty() ? ctx.paths.clocaldatapath : env_.userDataRoot;
    // Logs and documents stay beside the program where it may write, as users expect; a
    // protected program folder sends them to the user's own folder.
    const bool programWritable = env_.isWritableFolder(program);
    ctx.paths.logFolder = programWritable ? program : os::firstWritableFolder({user});
    ctx.paths.documentsRoot = programWritable ? program : os::firstWritableFolder({user});
    // Chosen independently of programWritable: the protokoll folder beside the program is tried
    // first, then the one in the user's folder.
    ctx.paths.cprotokollpath = os::firstWritableFolder(
        {QDir(program).filePath(QStringLiteral("protokoll")), QDir(user).filePath(QStringLiteral("protokoll"))});
    ctx.paths.cnetdatapath = ctx.paths.cdatapath;
    ctx.paths.cnetdatabase = ctx.paths.cdatabase;
    const QString dataIni = QDir(ctx.paths.cdatapath).filePath(QStringLiteral("mivoglob.ini"));
    // A file in the data folder takes precedence over the one beside the program. The latter path
    // is set without a check that the file exists.
    ctx.paths.cmivoglobini = QFileInfo::exists(dataIni)
                                 ? dataIni
                                 : QDir(program).filePath(QStringLiteral("mivoglob.ini"));
    ctx.paths.cconfigpath = QDir(ctx.paths.cdatapath).filePath(QStringLiteral("config"));
    // With a tenant named "daten" this is the subfolder daten of the workstation folder; without a
    // name both paths are the same.
    ctx.paths.clocaldatapath2 = ctx.tenant.cmandant.isEmpty()
                                    ? ctx.paths.clocaldatapath
                                    : QDir(ctx.paths.clocaldatapath).filePath(ctx.tenant.cmandant);
}

// The context receives the database pointer only after the session options have been applied, so
// no other code sees a connection that is only half set up.
bool StartupSequence::openTenantDatabase(AppContext& ctx) {
    db::ConnectionInfo info;
    QString message;
    if (!tenantConnection(ctx.paths.cdatapath, info, message)) {
        basemsgbox(message, IconStop, kStartTitle);
        return false;
    }
    tenantDb_ = openExistingTenant(info, message);
    if (!tenantDb_) {
        basemsgbox(message + QStringLiteral(" Das Programm wird beendet."), IconStop, kStartTitle);
        return false;
    }
    try {
        applySessionOptions(*tenantDb_, ctx.session);
    } catch (const db::DbError& e) {
        tenantDb_.reset();
        basemsgbox(QStringLiteral("Die Datenbank des Mandanten in %1 kann nicht geöffnet werden: %2")
                       .arg(native(ctx.paths.cdatapath), userErrorMessage(e)),
                   IconStop, kStartTitle);
        return false;
    }
    ctx.tenant.database = tenantDb_.get();
    try {
        // Seconds from the workstation's clock to the server's: server 12:00:05 and workstation
        // 12:00:00 give 5, so a positive value means the server is ahead.
        ctx.run.gnservertimedifference =
            static_cast<double>(QDateTime::currentDateTime().secsTo(tenantDb_->serverTime()));
    } catch (const db::DbError&) {
        // An unreadable server time does not stop the start; both clocks then count as equal.
        ctx.run.gnservertimedifference = 0;
    }
    ctx.tenant.backend = info.engine == db::Engine::SQLite ? Backend::SQLite : Backend::PostgreSQL;
    globDoku_ = std::make_unique<DatabaseGlobDoku>(*tenantDb_);
    ctx.services.globDoku = globDoku_.get();
    os::ensureFolder(ctx.paths.cconfigpath);
    os::ensureFolder(ctx.paths.clocaldatapath2);
    return true;
}

// Recognises a changed program by the write time of its file, compared as text to the minute with
// the value from the last start. The first start finds no stored value and therefore counts as a
// change.
bool StartupSequence::runPreUpdate(AppContext& ctx) {
    const QString iniPath = QDir(ctx.paths.clocaldatapath).filePath(QStringLiteral("mivo.ini"));
    const QString key = QStringLiteral("Programmstand");
    const QString old = ini::readProfileString(iniPath, ctx.paths.capplication, key).value_or(QString());
    const auto written = os::lastWriteTime(ctx.paths.cmivofilename);
    ctx.run.cprogrammstand = written ? written->toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString();
    if (old == ctx.run.cprogrammstand)
        return true;
    status(QStringLiteral("Dateien werden aktualisiert"));
    if (env_.preUpdate && !env_.preUpdate(ctx))
        return false;
    // Written only after the pre-update went through, so a cancelled one is due again at the next
    // start.
    ini::writeProfileString(iniPath, ctx.paths.capplication, key, ctx.run.cprogrammstand);
    ctx.run.ldocumentation = true;
    // The first ten characters are the date part: "05.03.2024 14:30" gives 5 March 2024. Without a
    // stored value the date is invalid.
    ctx.run.dprogdatealt = QDate::fromString(old.left(10), QStringLiteral("dd.MM.yyyy"));
    return true;
}

}  // namespace mivo::frame
