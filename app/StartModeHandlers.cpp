#include "app/StartModeHandlers.h"

#include "app/SqlImport.h"
#include "app/TerminalModes.h"
#include "exchange/cad/Logisync.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/HistorySwitches.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/ErrorLog.h"
#include "frame/forms/KioskMode.h"
#include "platform/db/DataSession.h"
#include "time/imports/ScanQuelle.h"
#include "time/imports/Stempeluhr.h"
#include "time/imports/Terminalimport.h"
#include "time/imports/Velmoraimport.h"
#include "time/imports/Pausenhupe.h"
#include "time/imports/forms/Jevzeit2Form.h"
#include "time/imports/forms/PausenhupeForm.h"
#include "time/imports/forms/JevzeitForm.h"
#include "frame/core/StartModes.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/StartupSequence.h"
#include "frame/core/TenantDatabase.h"
#include "frame/core/YearlyTurnover.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Database.h"
#include "schema/Maintenance.h"

#include <QDir>

namespace mivo::app {

namespace {

int sqlsync(frame::ModeRun& run) {
    frame::applyModeIdentity(run.spec, run.arguments, run.context);
    // The server-mode mirror of the original kept local tables in step with the server; a
    // tenant here lives in one database, so there is nothing to copy.
    frame::basemsgbox(QStringLiteral("sqlsync: Der Mandant liegt in einer einzigen Datenbank; der Abgleich hat nichts zu "
                                     "kopieren und endet."),
                      frame::IconInformation, QStringLiteral("sqlsync"));
    return 0;
}

int sqlimport(frame::ModeRun& run) {
    frame::applyModeIdentity(run.spec, run.arguments, run.context);
    return sqlImport(run.context.paths.cdatapath, run.arguments.s.trimmed());
}

// The full maintenance run: rows marked deleted are removed for good (their keys stay
// marked), the indexes rebuilt and the database compacted.
int reorganisation(frame::ModeRun& run) {
    frame::applyModeIdentity(run.spec, run.arguments, run.context);
    const QString title = QStringLiteral("Reorganisation");
    const QString folder = frame::modeDataFolder(run.spec, run.arguments, run.context.paths.cdefpath);
    db::ConnectionInfo info;
    QString message;
    if (!frame::holdsDatabase(folder)) {
        frame::basemsgbox(QStringLiteral("Im Datenordner %1 wurde keine Datenbank gefunden; es wurde nichts reorganisiert.")
                              .arg(QDir::toNativeSeparators(folder)),
                          frame::IconStop, title);
        return 1;
    }
    if (!frame::tenantConnection(folder, info, message)) {
        frame::basemsgbox(message, frame::IconStop, title);
        return 1;
    }
    auto tenant = frame::openExistingTenant(info, message);
    if (!tenant) {
        frame::basemsgbox(message, frame::IconStop, title);
        return 1;
    }
    try {
        const qint64 removed = schema::purgeDeletedRows(*tenant);
        schema::rebuildIndexes(*tenant);
        schema::compact(*tenant);
        frame::basemsgbox(QStringLiteral("Reorganisation von %1 beendet: %2 gelöschte Datensätze entfernt, Indizes neu "
                                         "aufgebaut, Datenbank verdichtet.")
                              .arg(info.describe())
                              .arg(removed),
                          frame::IconInformation, title);
        return 0;
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Reorganisation von %1 wurde abgebrochen.").arg(info.describe()),
                           std::current_exception(), QStringLiteral("reorganisation"), title);
        return 1;
    }
}

int jahresumsatz(frame::ModeRun& run) {
    frame::applyModeIdentity(run.spec, run.arguments, run.context);
    const auto result = frame::runYearlyTurnover(*run.context.tenant.database);
    if (!result) {
        frame::basemsgbox(frame::modeNotAvailableText(run.spec), frame::IconStop, QStringLiteral("Jahresumsatz"));
        return frame::kExitNotAvailable;
    }
    if (!result->failures.isEmpty()) {
        frame::detailmsgbox(QStringLiteral("Jahresumsatz: %1 von %2 Adressen konnten nicht gespeichert werden.")
                                .arg(result->failures.size())
                                .arg(result->addresses),
                            result->failures.join(QLatin1Char('\n')), frame::IconExclamation, QStringLiteral("Jahresumsatz"));
        return 1;
    }
    return 0;
}

// --- Outside time sources: the batch imports and the kiosk clocks ---------------------------

// The data folder of a time mode: the setting datapath, else daten beside the program; its
// global settings are the ones the mode reads.
QString zeitDatenordner(frame::ModeRun& run) {
    frame::AppContext& ctx = run.context;
    const auto ordner = [&ctx](const QString& f) {
        ctx.paths.cdatapath = f;
        ctx.paths.cmivoglobini.clear();  // the settings of that folder from now on
        frame::globopttoarray();
    };
    const QString daten = QDir(ctx.paths.cdefpath).filePath(QStringLiteral("daten"));
    ordner(daten);
    const QString eingestellt = frame::getglobsetting(QStringLiteral("datapath"), daten).trimmed();
    if (!eingestellt.isEmpty() && QDir(eingestellt) != QDir(daten))
        ordner(eingestellt);
    return ctx.paths.cdatapath;
}

// Each line of a batch import into the year's error log and onto the console.
void protokollieren(const QString& wer, const QStringList& zeilen) {
    for (const QString& z : zeilen) {
        frame::ErrorLogEntry e;
        e.message = z;
        e.programFile = wer;
        frame::appendErrorLog(e);
        qInfo("%s: %s", qPrintable(wer), qPrintable(z));
    }
}

// Runs a batch import on the tenant of the data folder, as user `user`, without change history.
int zeitBatch(frame::ModeRun& run, int user, const std::function<time::imports::Importbericht(db::DataSession&)>& lauf) {
    frame::applyModeIdentity(run.spec, run.arguments, run.context);
    const QString wer = run.spec.word;
    const QString folder = zeitDatenordner(run);
    if (!frame::holdsDatabase(folder)) {
        protokollieren(wer, {QStringLiteral("Im Datenordner %1 wurde keine Datenbank gefunden; es wurde nichts eingelesen.")
                                 .arg(QDir::toNativeSeparators(folder))});
        return 1;
    }
    db::ConnectionInfo info;
    QString message;
    std::unique_ptr<db::Database> tenant;
    if (frame::tenantConnection(folder, info, message))
        tenant = frame::openExistingTenant(info, message);
    if (!tenant) {
        protokollieren(wer, {message});
        return 1;
    }
    // Lock waits and the tenant catalog, as the normal start gives every tenant connection.
    frame::applySessionOptions(*tenant, run.context.session);
    db::Database* vorher = run.context.tenant.database;
    run.context.tenant.database = tenant.get();
    int code = 1;
    {
        db::DataSession session(*tenant);
        frame::attachStandardHooks(session, user);
        frame::HistorySwitchScope still(session, frame::HistorySwitch::NoHistory);
        const time::imports::Importbericht b = lauf(session);
        protokollieren(wer, b.meldungen);
        code = b.exitCode;
    }
    run.context.tenant.database = vorher;
    return code;
}

int kaba(frame::ModeRun& run) {
    return zeitBatch(run, 999, [](db::DataSession& s) {
        time::imports::Terminalauftrag a;
        a.ordner = frame::getglobsetting(QStringLiteral("kabapath")).trimmed();
        return time::imports::terminalImport(s, a);
    });
}

int velmorabde(frame::ModeRun& run) {
    return zeitBatch(run, 0, [](db::DataSession& s) {
        time::imports::Velmoraauftrag a;
        a.zeitdatenbank = frame::getglobsetting(QStringLiteral("velmorapze")).trimmed();
        a.produktionsdatenbank = frame::getglobsetting(QStringLiteral("velmorawws")).trimmed();
        return time::imports::velmoraImport(s, a);
    });
}

// The clock of a kiosk mode, opened on the in-house system; null after "Verbindung
// fehlgeschlagen".
std::unique_ptr<time::imports::Stempeluhr> stempeluhr(frame::ModeRun& run) {
    zeitDatenordner(run);
    time::imports::Uhrauftrag a;
    a.zeitdatenbank = frame::getglobsetting(QStringLiteral("velmorapze")).trimmed();
    a.produktionsdatenbank = frame::getglobsetting(QStringLiteral("velmorawws")).trimmed();
    a.terminal = frame::getglobsetting(QStringLiteral("velmoraterminal")).trimmed();
    auto uhr = std::make_unique<time::imports::Stempeluhr>(std::move(a));
    if (!uhr->oeffnen()) {
        frame::basemsgbox(uhr->fehler(), frame::IconStop, QStringLiteral("Zeiterfassung"));
        return nullptr;
    }
    return uhr;
}

template <class Form>
QWidget* uhrForm(frame::ModeRun& run) {
    auto uhr = stempeluhr(run);
    if (!uhr)
        return nullptr;
    auto* form = new Form(std::move(uhr));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    time::imports::forms::zentrieren(*form);
    form->aktualisieren();
    return form;
}

QWidget* jevzeit2Form(frame::ModeRun& run) {
    auto* form = static_cast<time::imports::forms::Jevzeit2Form*>(uhrForm<time::imports::forms::Jevzeit2Form>(run));
    // A reader on a serial line: its port as the mode's second value ("jevzeit2 /dev/ttyUSB0").
    const QString port = run.arguments.s.trimmed();
    if (form && !port.isEmpty()) {
        auto* seriell = new time::imports::SerielleScanQuelle(form);
        if (seriell->oeffnen(port))
            form->quelleAnschliessen(seriell);
        else
            frame::basemsgbox(seriell->fehler(), frame::IconExclamation, QStringLiteral("Zeiterfassung"));
    }
    return form;
}

// The break signal of the plant: the model of the global setting "Pausenmodell" (section
// "Zeiterfassung"), else the mode user's model.
QWidget* pausenhupeForm(frame::ModeRun& run) {
    if (!run.context.tenant.database)
        return nullptr;
    const qint64 modell =
        frame::getglobsetting(QStringLiteral("Pausenmodell"), QStringLiteral("0"), QStringLiteral("Zeiterfassung")).trimmed().toLongLong();
    auto hupe = std::make_unique<time::imports::Pausenhupe>(*run.context.tenant.database, modell, run.context.user.nuserlogin,
                                                            nullptr, time::imports::forms::standardSignal());
    return new time::imports::forms::PausenhupeForm(std::move(hupe));
}

// The construction program's article sync on the tenant just opened; a stop is told by its
// protocol, and the start goes on to the login either way.
int logisync(frame::ModeRun& run) {
    frame::applyModeIdentity(run.spec, run.arguments, run.context);
    const exchange::cad::Logisynclauf lauf = exchange::cad::logisync(*run.context.tenant.database, run.context.paths.cdefpath);
    if (!lauf.protokolldatei.isEmpty())
        qInfo("logisync: %s", qPrintable(QDir::toNativeSeparators(lauf.protokolldatei)));
    return 0;
}

}  // namespace

void registerStartModes() {
    frame::StartModes& modes = frame::StartModes::instance();
    modes.registerHandler(QStringLiteral("sqlsync"), sqlsync);
    modes.registerHandler(QStringLiteral("sqlimport"), sqlimport);
    modes.registerHandler(QStringLiteral("reorganisation"), reorganisation);
    modes.registerHandler(QStringLiteral("velmorabde"), velmorabde);
    modes.registerHandler(QStringLiteral("kaba"), kaba);
    modes.registerHandler(QStringLiteral("logisync"), logisync);
    modes.registerHandler(QStringLiteral("jevzeit2"), frame::kioskMode(jevzeit2Form));
    modes.registerHandler(QStringLiteral("jevzeit"), frame::kioskMode(uhrForm<time::imports::forms::JevzeitForm>));
    modes.registerHandler(QStringLiteral("signalsteuerung"), frame::kioskMode(pausenhupeForm));
    registerTerminalModes();
    modes.registerHandler(QStringLiteral("mandant"), [](frame::ModeRun& run) {
        run.context.run.pcmandantshouldbe = run.arguments.s.trimmed();
        return 0;
    });
    // The statistics subsystem registers its routines before the modes are registered.
    if (frame::yearlyTurnoverAvailable())
        modes.registerHandler(QStringLiteral("jahresumsatz"), jahresumsatz);
}

}  // namespace mivo::app
