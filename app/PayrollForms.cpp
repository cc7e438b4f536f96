#include "app/PayrollForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "time/payroll/Lohnexport.h"
#include "time/payroll/forms/DatalineForm.h"

namespace mivo::app {

void registerPayrollForms() {
    // dataline(ids): the toolbar's member hands the marked persons; without them `aid`.
    nav::registerEntryForm(QStringLiteral("dataline"), [](const nav::EntryFormCall& call) {
        QVector<qint64> ids;
        for (const QVariant& v : call.args.value(0).toList())
            ids << v.toLongLong();
        const frame::NavContext& nav = frame::appContext().nav;
        const QVector<qint64> personen = zeit::lohn::personenliste(ids.isEmpty() ? nav.aid : ids, nav.akt_nuser);
        return showEntryForm(std::make_unique<zeit::lohn::forms::DatalineForm>(
                                 entryFormSetup(QStringLiteral("dataline"), zeit::lohn::forms::DatalineForm::kTyp), personen),
                             true);
    });
}

}  // namespace mivo::app
