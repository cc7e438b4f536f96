#include "frame/login/Anmeldung.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/locks/RecordLocks.h"
#include "frame/login/LoginSession.h"
#include "frame/login/LoginFailure.h"
#include "frame/login/OnlineUsers.h"
#include "frame/login/SchemaUpdate.h"
#include "frame/login/Shutdown.h"
#include "frame/login/UserAnmelden.h"
#include "platform/os/Workstation.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/FileTimes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::frame {

InstanceState::InstanceState() = default;
InstanceState::~InstanceState() {
    if (processRecordLocks() == recordLocks.get())
        setProcessRecordLocks(nullptr);
}

namespace {
bool globOn(const char* key) { return getglobsetting(QString::fromUtf8(key), QStringLiteral("0")) == QLatin1String("1"); }
bool switchIs(const char* key, const char* value) {
    return gettestsetting(QString::fromUtf8(key), QStringLiteral("0")) == QLatin1String(value);
}

QString firstLineOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine());
}

void say(const AnmeldungEnvironment& env, const QString& text) {
    if (env.status)
        env.status(text);
}

// True when the start may go on.
bool runSchemaUpdateWhenDue(AppContext& ctx, const AnmeldungEnvironment& env) {
    db::Database& db = *ctx.tenant.database;
    const QString iniPath = QDir(ctx.paths.cdatapath).filePath(QStringLiteral("mivo.ini"));
    const QString section = dataFolderSection(ctx.paths.cdatapath);
    const QString key = QStringLiteral("Programmstand");
    const QString stored = ini::readProfileString(iniPath, section, key).value_or(QString());
    const QDateTime programTime = os::lastWriteTime(ctx.paths.cmivofilename).value_or(QDateTime());
    bool forced = false;
    if (ctx.run.lentwicklung)
        forced = env.askForUpdate ? env.askForUpdate()
                                  : basemsgbox(QStringLiteral("Sollen die Tabellen aktualisiert werden?"),
                                               ButtonsYesNo | IconQuestion) == ResultYes;
    const QString cfgFile = QDir(ctx.paths.cdefpath).filePath(QFileInfo(ctx.paths.cmivofilename).completeBaseName() +
                                                              QStringLiteral(".cfg"));
    const QString cfgLine = firstLineOf(cfgFile);
    if (cfgLine.trimmed().toUpper() == QLatin1String("NOUPDATE"))
        return true;
    SchemaUpdate* update = schemaUpdate();
    if (!update) {
        nichtVerfuegbar("schemaUpdate", QStringLiteral("Die Aktualisierung der Tabellen ist in diesem Programm nicht verfügbar."),
                        IconExclamation, QStringLiteral("Aktualisierung"));
        return true;
    }
    bool due = ctx.run.lentwicklung ? forced
                                    : (programTime.isValid() && update->updateDue(programTime, stored, cfgLine));
    // The tenant's own stamp is the authority on its schema; the file stamp only adds runs.
    if (!due && !ctx.run.lentwicklung)
        due = update->schemaBehind(db);
    if (!due)
        return true;
    say(env, QStringLiteral("Tabellen werden aktualisiert"));
    const SchemaUpdate::Outcome result = update->run(db, ctx.run.cversion, env.status);
    switch (result.status) {
    case SchemaUpdate::Outcome::Status::Done:
        if (programTime.isValid())
            ini::writeProfileString(iniPath, section, key, update->programStamp(programTime));
        if (!result.notes.isEmpty())
            basemsgbox(QStringLiteral("Die Tabellen wurden aktualisiert. Dabei wurde Folgendes geändert:\n") +
                           result.notes.join(QLatin1Char('\n')),
                       IconInformation, QStringLiteral("Aktualisierung"));
        return true;
    case SchemaUpdate::Outcome::Status::Locked:
        basemsgbox(result.message.isEmpty()
                       ? QStringLiteral("Die Tabellen werden gerade an einem anderen Arbeitsplatz aktualisiert. "
                                        "Bitte starten Sie das Programm gleich noch einmal.")
                       : result.message,
                   IconExclamation, QStringLiteral("Aktualisierung"));
        return false;
    case SchemaUpdate::Outcome::Status::Incomplete:
        // The stamp stays old, so the next login tries again; the tables that were brought
        // up to date are usable.
        basemsgbox(QStringLiteral("Die Aktualisierung der Tabellen ist nicht vollständig gelungen:\n") +
                       (result.failures + result.notes).join(QLatin1Char('\n')),
                   IconExclamation, QStringLiteral("Aktualisierung"));
        return true;
    }
    return true;
}

// Throws RegistrationRefused or DbError when the instance cannot be registered.
void registerOnline(AppContext& ctx, InstanceState& state, const QDateTime& now) {
    db::Database& db = *ctx.tenant.database;
    if (!state.locks)
        state.locks = db::RecordLockService::open(db.connectionInfo());
    state.online = OnlineInstance::registerInstance(db, *state.locks, ctx.user.nuserlogin,
                                                    mivo::os::workstationIdentification(), now);
    state.recordLocks = std::make_unique<RecordLocks>(db, *state.locks);
    setProcessRecordLocks(state.recordLocks.get());
}

// Gives up what a failed login took: its online row and its logical locks.
void abandon(InstanceState& state) {
    if (processRecordLocks() == state.recordLocks.get())
        setProcessRecordLocks(nullptr);
    state.recordLocks.reset();
    if (state.online) {
        try {
            state.online->unregister();
        } catch (...) {
            // The row's lock goes with the object; the next start removes the ended row.
        }
        state.online.reset();
    }
}

// Runs a path of the login. A failure is told to the user in German, leaves nothing of the
// instance held and sets `failed`; no exception leaves the login.
bool guarded(AppContext& ctx, InstanceState& state, bool& failed, const std::function<bool()>& step) {
    failed = false;
    QString text;
    try {
        return step();
    } catch (const RegistrationRefused& e) {
        text = e.text();
    } catch (const db::DbError& e) {
        text = ctx.tenant.database ? tenantFailureText(ctx.tenant.database->connectionInfo(), e) : e.message();
    } catch (const std::exception& e) {
        text = QStringLiteral("Die Anmeldung ist fehlgeschlagen: ") + QString::fromUtf8(e.what());
    }
    failed = true;
    abandon(state);
    ctx.user.nuserlogin = 0;
    basemsgbox(text, IconStop, QStringLiteral("Login"));
    return false;
}

bool loginSequence(AppContext& ctx, InstanceState& state, const AnmeldungEnvironment& env) {
    ctx.user.nuserlogin = 0;
    {
        LoginSession session(ctx, env.wantedTenant);
        if (env.showForm)
            env.showForm(session);
        if (ctx.user.nuserlogin == 0)
            return false;
        if (auto opened = session.takeOpenedDatabase())
            state.database = std::move(opened);
        state.locks = session.takeLockService();
    }
    say(env, QString());
    readLoginOptionsGroup1(ctx.options);
    if (!runSchemaUpdateWhenDue(ctx, env))
        return false;
    say(env, QStringLiteral("User: ") + displayName(ctx.user));
    const QString dataIni = QDir(ctx.paths.cdatapath).filePath(QStringLiteral("mivoglob.ini"));
    ctx.paths.cmivoglobini =
        QFileInfo::exists(dataIni) ? dataIni : QDir(ctx.paths.cdefpath).filePath(QStringLiteral("mivoglob.ini"));
    registerOnline(ctx, state, env.now.isValid() ? env.now : QDateTime::currentDateTime());
    readLoginOptionsGroup2(ctx.options);
    return true;
}
}  // namespace

QString dataFolderSection(const QString& dataFolder) {
    QString path = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    path = path.toUpper();
    if (!path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
    const int at = path.lastIndexOf(QStringLiteral("\\DATEN"));
    return at >= 0 ? path.mid(at) : path;
}

void readLoginOptionsGroup1(Options& o) {
    o.glsyschangelog = switchIs("glSysChangelog", "1");
    o.glnewsortmainview = globOn("newsortmainview");
    o.gloptimierungmengeaendern = switchIs("Optimierung Menge ändern", "0");
    o.glabschlagsrgkumuliert = globOn("ar_kumuliert");
    o.glnegativrestwert = globOn("negativrestwert");
    o.gloptimierungstueckliste = switchIs("Optimierung Stückliste", "0");
    o.glmengeneinheitinmaterf = switchIs("Mengeneinheit in Materf", "0");
    o.glmanuellesgewicht = globOn("Manuelles Gewicht");
    o.glpreisstckl = globOn("preisstckl");
    o.glcheckservertime = switchIs("CheckServerTime", "0");
}

void readLoginOptionsGroup2(Options& o) {
    o.plnoldatecheck = globOn("LieferterminAuftragNichtAktualisieren");
    o.plnolocking = switchIs("Locking deaktivieren", "1");
    o.pnbasecombotimerintervall =
        getglobsetting(QStringLiteral("pnBaseComboTimerIntervall"), QStringLiteral("350")).trimmed().toInt();
    o.plsperrenwiederaktivieren = switchIs("sperrenWiederAktivieren", "1");
    o.pldeaktivatereprocesschanges = switchIs("DeaktivateReprocessChanges", "1");
    o.gloptionsfromarray = true;
    o.glrefreshgloboptintimer = switchIs("RefreshGlobOptInTimer", "0");
    o.gllockfileaccess = switchIs("WisbekLockFileAccess", "0");
}

bool anmeldung(AppContext& ctx, InstanceState& state, const AnmeldungEnvironment& env) {
    bool failed = false;
    return guarded(ctx, state, failed, [&] { return loginSequence(ctx, state, env); });
}

bool takeOverRunningUser(AppContext& ctx, InstanceState& state) {
    if (!ctx.tenant.database)
        return false;
    db::Database& db = *ctx.tenant.database;
    if (!state.locks)
        state.locks = db::RecordLockService::open(db.connectionInfo());
    const QString ws = mivo::os::workstationIdentification();
    ctx.user.nuserlogin = 0;
    ctx.run.ninstanz = 0;
    removeEndedRows(db, *state.locks, ws);
    ctx.run.ninstanz = 1;
    if (ctx.tenant.nmandanten > 1)
        return false;
    const QVector<OnlineRow> live = liveAtWorkstation(db, *state.locks, ws);
    if (live.isEmpty())
        return false;
    // One take-over, one new row: the instance count is the live instances plus this one.
    for (const OnlineRow& row : live) {
        if (!user_anmelden(db, row.user, ctx.user))
            continue;
        ctx.run.ninstanz = int(live.size()) + 1;
        readLoginOptionsGroup1(ctx.options);
        registerOnline(ctx, state, QDateTime::currentDateTime());
        readLoginOptionsGroup2(ctx.options);
        return true;
    }
    return false;
}

std::function<bool(AppContext&)> makeLoginHook(InstanceState& state, AnmeldungEnvironment env) {
    return [&state, env](AppContext& ctx) {
        bool failed = false;
        const bool takenOver = guarded(ctx, state, failed, [&] { return takeOverRunningUser(ctx, state); });
        if (failed)
            return false;  // the tenant cannot be used: no login form
        if (takenOver) {
            if (env.status)
                env.status(QStringLiteral("Programm wurde %1 mal gestartet").arg(ctx.run.ninstanz));
            return true;
        }
        forgetStatusTextsTold();  // a new user hears again what the program leaves out
        return anmeldung(ctx, state, env);
    };
}

void shutdownLoggedIn(AppContext& ctx, InstanceState& state, const std::function<void(const QString&)>& wait) {
    ShutdownContext c;
    c.db = ctx.tenant.database;
    c.locks = state.locks.get();
    c.recordLocks = state.recordLocks.get();
    c.instance = state.online.get();
    c.userId = ctx.user.nuserlogin;
    c.userName = ctx.user.cusername;
    c.workstation = mivo::os::workstationIdentification();
    c.bootLogFolder = ctx.paths.logFolder;
    c.now = QDateTime::currentDateTime();
    c.wait = wait;
    shutdownInstance(c);
    if (processRecordLocks() == state.recordLocks.get())
        setProcessRecordLocks(nullptr);
    state.recordLocks.reset();
    state.online.reset();
}

}  // namespace mivo::frame
