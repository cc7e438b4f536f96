#include "app/StartModeHandlers.h"

#include "app/SqlImport.h"
#include "frame/core/StartModes.h"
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

}  // namespace

void registerStartModes() {
    frame::StartModes& modes = frame::StartModes::instance();
    modes.registerHandler(QStringLiteral("sqlsync"), sqlsync);
    modes.registerHandler(QStringLiteral("sqlimport"), sqlimport);
    modes.registerHandler(QStringLiteral("reorganisation"), reorganisation);
    modes.registerHandler(QStringLiteral("mandant"), [](frame::ModeRun& run) {
        run.context.run.pcmandantshouldbe = run.arguments.s.trimmed();
        return 0;
    });
    // The statistics subsystem registers its routines before the modes are registered.
    if (frame::yearlyTurnoverAvailable())
        modes.registerHandler(QStringLiteral("jahresumsatz"), jahresumsatz);
}

}  // namespace mivo::app
