#include "app/ProjectTimeForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "time/directives/Anordnungen.h"
#include "time/directives/forms/AnordnungAnzeige.h"
#include "time/directives/forms/AnordnungenForm.h"
#include "time/directives/forms/AnordnungsberichtForm.h"
#include "production/costing/forms/LohnstundenForm.h"
#include "time/project/forms/ProjektbuchungenForm.h"
#include "time/project/forms/ProjekttagForm.h"
#include "time/project/forms/StundenrasterForm.h"
#include "navigator/services/StartupNotices.h"

#include <QDate>

namespace mivo::app {

namespace {

namespace pf = time::project::forms;
namespace af = time::directives::forms;

// The person whose time the main window shows, else the logged-in user.
qint64 gezeigtePerson() {
    const frame::AppContext& ctx = frame::appContext();
    return ctx.nav.akt_nuser > 0 ? ctx.nav.akt_nuser : ctx.user.nuserlogin;
}

bool anordnungZeigen(const QStringList& dateien, qint64 nid) {
    return showEntryForm(std::make_unique<af::AnordnungAnzeige>(listDialogSetup(QStringLiteral("anord2"), 0), dateien, nid), true);
}

}  // namespace

void registerProjectTimeForms() {
    nav::registerEntryForm(QStringLiteral("azist2"), [](const nav::EntryFormCall& call) {
        const QDate datum = call.args.value(2).toDate();
        return showEntryForm(std::make_unique<pf::ProjekttagForm>(entryFormSetup(QStringLiteral("azist2"), pf::ProjekttagForm::kTyp),
                                                                  call.args.value(0).toLongLong(),
                                                                  datum.isValid() ? datum : QDate::currentDate(), gezeigtePerson()),
                             true);
    });
    nav::registerEntryForm(QStringLiteral("istzeit3"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<pf::ProjektbuchungenForm>(listDialogSetup(QStringLiteral("istzeit3"), 0),
                                                                        call.args.value(0).toLongLong(), call.args.value(1).toLongLong(),
                                                                        call.args.value(2).toDate()),
                             true);
    });
    nav::registerEntryForm(QStringLiteral("istzeit5"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<production::costing::forms::LohnstundenForm>(listDialogSetup(QStringLiteral("istzeit5"), 0),
                                                                   call.args.value(0).toLongLong(), call.args.value(1).toLongLong(),
                                                                   call.args.value(2).toLongLong()),
                             true);
    });
    nav::registerEntryForm(QStringLiteral("zeiterfassung"), [](const nav::EntryFormCall& call) {
        return showEntryForm(
            std::make_unique<pf::StundenrasterForm>(listDialogSetup(QStringLiteral("zeiterfassung"), 0), call.args.value(0).toLongLong()),
            true);
    });
    nav::registerEntryForm(QStringLiteral("anordnungen"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<af::AnordnungenForm>(entryFormSetup(QStringLiteral("anordnungen"), af::AnordnungenForm::kTyp),
                                                                   call.args.value(0).toLongLong(), call.args.value(1).toLongLong()),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("anord2"), [](const nav::EntryFormCall& call) {
        return anordnungZeigen(time::directives::anhangZeilen(call.args.value(0).toString()), call.args.value(1).toLongLong());
    });
    nav::registerEntryForm(QStringLiteral("anord3"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<af::AnordnungsberichtForm>(listDialogSetup(QStringLiteral("anord3"), 0)), call.modal);
    });
    navigator::setDirectiveWindow([](qint64 nid, const QStringList& dateien) { anordnungZeigen(dateien, nid); });
}

}  // namespace mivo::app
