#include "app/PayrollForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "time/payroll/Lohnexport.h"
#include "time/payroll/Sbsexport.h"
#include "time/payroll/forms/DatalineForm.h"

namespace mivo::app {

namespace {

QVector<qint64> personenDesAufrufs(const QVariantList& markiert) {
    QVector<qint64> ids;
    for (const QVariant& v : markiert)
        ids << v.toLongLong();
    const frame::NavContext& nav = frame::appContext().nav;
    return time::payroll::personenliste(ids.isEmpty() ? nav.aid : ids, nav.akt_nuser);
}

// export_sbs(ids): the month is asked; the file goes into the folder `sbs-verzeichnis`.
bool exportSbs(const QVariantMap& args, QVariantMap& answer) {
    frame::AppContext& ctx = frame::appContext();
    if (!ctx.tenant.database)
        return false;
    // Every marked person, also a single one; none marked: the navigator's person.
    QVector<qint64> personen;
    for (const QVariant& v : args.value(QStringLiteral("ids")).toList())
        if (v.toLongLong() > 0)
            personen << v.toLongLong();
    if (personen.isEmpty())
        personen << ctx.nav.akt_nuser;
    const std::optional<QDate> monat =
        frame::datum(QStringLiteral("Monat der Übergabe"), time::payroll::startmonat(QDate::currentDate(), ctx.nav.akt_ckey));
    if (!monat || !monat->isValid())
        return false;
    const bool ok = time::sbs::sbsExportieren(*ctx.tenant.database, personen, *monat,
                                              frame::getglobsetting(QStringLiteral("sbs-verzeichnis")).trimmed());
    answer.insert(QStringLiteral("ok"), ok);
    return ok;
}

}  // namespace

void registerPayrollForms() {
    nav::registerSubsystem(QStringLiteral("export_sbs"), exportSbs);
    // dataline(ids): the toolbar's member hands the marked persons; without them `aid`.
    nav::registerEntryForm(QStringLiteral("dataline"), [](const nav::EntryFormCall& call) {
        const QVector<qint64> personen = personenDesAufrufs(call.args.value(0).toList());
        return showEntryForm(std::make_unique<time::payroll::forms::DatalineForm>(
                                 entryFormSetup(QStringLiteral("dataline"), time::payroll::forms::DatalineForm::kTyp), personen),
                             true);
    });
}

}  // namespace mivo::app
