/*
 * Joins the machine hand-over and the time terminals to the program in two ways. Three form names
 * lead to uebergabeOeffnen, which loads production orders from the logged-in tenant and shows them
 * in a modal form. Two start modes run as batch jobs instead: each checks its device, opens a
 * tenant of its own through modusMandant, books the stamps and turns the report into an exit code
 * through bericht.
 */
#include "app/MachineLinkForms.h"

#include "frame/core/AppContext.h"
#include "frame/core/StartModes.h"
#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "production/machinelink/Maschinenuebergabe.h"
#include "production/machinelink/forms/MaschinenuebergabeForm.h"
#include "time/devices/Terminalabgleich.h"

#include <QApplication>
#include <QVariantMap>

namespace mivo::app {

namespace {

namespace pm = production::machinelink;

// The ids of the object's array property `aID` (second value of `bystronic_pmc`).
std::vector<qint64> markierteIds(const QVariant& objekt) {
    // Ids that are not positive, or texts that are not numbers (which convert to 0), are dropped:
    // "12", "x", -3, 7 gives 12 and 7. Order and duplicates are kept, and a missing property gives
    // an empty list.
    std::vector<qint64> ids;
    for (const QVariant& v : objekt.toMap().value(QStringLiteral("aID")).toList())
        if (const qint64 id = v.toLongLong(); id > 0)
            ids.push_back(id);
    return ids;
}

bool uebergabeOeffnen(pm::Schnittstelle ziel, const nav::EntryFormCall& call) {
    db::Database* database = frame::appContext().tenant.database;
    if (!database)
        return false;
    db::DataSession session(*database);
    // Only Fertigungsleit looks at the call's arguments and loads the marked orders. The other two
    // targets ignore them and load the open production orders.
    std::vector<pm::Maschinenauftrag> auftraege = ziel == pm::Schnittstelle::Fertigungsleit
                                                      ? pm::auftraegeMitIds(session, markierteIds(call.args.value(1)))
                                                      : pm::offeneFertigungsauftraege(session);
    pm::forms::MaschinenuebergabeForm form(ziel, std::move(auftraege), QApplication::activeWindow());
    form.exec();
    // True means that the form was shown; the result of exec() is not passed on.
    return true;
}

// A batch mode's own tenant: the folder its row names, else the one resolved by the start.
std::unique_ptr<db::Database> modusMandant(frame::ModeRun& run, const QString& titel) {
    QString folder = frame::modeDataFolder(run.spec, run.arguments, run.context.paths.cdefpath);
    if (folder.isEmpty())
        folder = run.context.paths.cdatapath;
    db::ConnectionInfo info;
    // Both steps below write to this one text, so the single message box can report whichever of
    // them failed.
    QString message;
    std::unique_ptr<db::Database> tenant;
    if (frame::tenantConnection(folder, info, message))
        tenant = frame::openExistingTenant(info, message);
    if (!tenant)
        frame::basemsgbox(message, frame::IconStop, titel);
    // Null means that the user has already been told, so callers simply end with 1.
    return tenant;
}

int bericht(const QStringList& fehler, int gebucht, const QString& titel) {
    if (!fehler.isEmpty())
        frame::basemsgbox(fehler.join(QLatin1Char('\n')), frame::IconExclamation, titel);
    // The count is logged even when there were errors: 40 stamps booked with one error shows the
    // error, logs 40 and returns 1.
    qInfo("%s: %d Stempelzeiten gebucht", qPrintable(titel), gebucht);
    return fehler.isEmpty() ? 0 : 1;
}

// `autopmcimportcontrol()`: the machine data's stamps booked; exit 4 without a machine link.
int pmcimport(frame::ModeRun& run) {
    // Comes first because it works on run.context, whose paths modusMandant reads later.
    frame::applyModeIdentity(run.spec, run.arguments, run.context);
    const QString titel = QStringLiteral("pmcimport");
    pm::MachineLink& link = pm::machineLink();
    // Checked before the tenant is opened, so a run without a machine link ends with its own exit
    // code and touches no database.
    if (!link.verfuegbar()) {
        frame::nichtVerfuegbar("machineLink", QString::fromUtf8(pm::kMaschinenanbindungNichtVerfuegbar), frame::IconStop, titel);
        return frame::kExitNotAvailable;
    }
    auto tenant = modusMandant(run, titel);
    if (!tenant)
        return 1;
    // The session refers to the tenant's database. Declared after it, the session is destroyed
    // first.
    db::DataSession session(*tenant);
    const pm::Maschinendatenbericht b = pm::maschinendatenImportieren(session, link);
    return bericht(b.fehler, b.gebucht, titel);
}

// `datafox`: the terminals get their data and hand their stamps; exit 4 without the device.
int datafox(frame::ModeRun& run) {
    frame::applyModeIdentity(run.spec, run.arguments, run.context);
    const QString titel = QStringLiteral("dataFoxSync");
    time::devices::TerminalDevice& geraet = time::devices::terminalDevice();
    // Same order as in pmcimport: the device comes first, then the tenant, so a missing terminal
    // device is told apart from a tenant that could not be opened (exit 1).
    if (!geraet.verfuegbar()) {
        frame::nichtVerfuegbar("terminalDevice", QString::fromUtf8(time::devices::kDatafoxNichtVerfuegbar), frame::IconStop, titel);
        return frame::kExitNotAvailable;
    }
    auto tenant = modusMandant(run, titel);
    if (!tenant)
        return 1;
    db::DataSession session(*tenant);
    const time::devices::Abgleichbericht b = time::devices::terminalsAbgleichen(session, geraet);
    return bericht(b.fehler, b.gebucht, titel);
}

}  // namespace

void registerMachineLinkForms() {
    nav::registerEntryForm(QStringLiteral("bystronic"),
                           [](const nav::EntryFormCall& c) { return uebergabeOeffnen(pm::Schnittstelle::Produktion, c); });
    nav::registerEntryForm(QStringLiteral("bystronic_pmc"),
                           [](const nav::EntryFormCall& c) { return uebergabeOeffnen(pm::Schnittstelle::Fertigungsleit, c); });
    nav::registerEntryForm(QStringLiteral("import_bystronic"),
                           [](const nav::EntryFormCall& c) { return uebergabeOeffnen(pm::Schnittstelle::Altschnittstelle, c); });
    frame::StartModes& modes = frame::StartModes::instance();
    // The handlers are plain functions that receive everything about their run through ModeRun.
    modes.registerHandler(QStringLiteral("pmcimport"), pmcimport);
    modes.registerHandler(QStringLiteral("datafox"), datafox);
}

}  // namespace mivo::app
