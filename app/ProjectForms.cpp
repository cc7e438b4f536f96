#include "app/ProjectForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "office/forms/ProjektForm.h"
#include "office/forms/StdprojektForm.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektDienste.h"
#include "office/projects/ProjektOeffnen.h"
#include "navigator/services/ProgramRegistry.h"

#include <QVariantMap>

namespace mivo::app {

namespace pj = office::projects;

namespace {

pj::ProjektAufruf aufruf(const QVariantList& args) {
    pj::ProjektAufruf a;
    a.nid = args.value(0).toLongLong();
    a.nkat = args.value(1).toLongLong();
    a.nart = args.value(2).toInt();
    a.nadrid = args.value(3).toLongLong();
    a.nanfid = args.value(4).toLongLong();
    a.entryId = args.value(5).toString();
    return a;
}

// The navigator as picker of customers (addresses, type 1).
qint64 kundeWaehlen() {
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 1}}, antwort))
        return 0;
    return antwort.value(QStringLiteral("nnummer")).toLongLong();
}

}  // namespace

void registerProjectForms() {
    pj::ProjektDienste dienste;
    dienste.kundeWaehlen = kundeWaehlen;
    dienste.projektSchluessel = [] {
        const nav::MenuBaumRow* row = nav::findType(navigator::programRegistry(), pj::kProjekt);
        return row ? row->key : QString();
    };
    pj::setProjektDienste(std::move(dienste));
    nav::registerEntryForm(QStringLiteral("projekt"), [](const nav::EntryFormCall& call) {
        frame::AppContext& ctx = frame::appContext();
        if (!ctx.tenant.database)
            return false;
        auto projekt = std::make_unique<pj::Projekt>(*ctx.tenant.database);
        projekt->lreadonly = call.readOnly;
        if (!pj::projektOeffnen(*projekt, aufruf(call.args)))
            return false;
        return showEntryForm(std::make_unique<office::forms::ProjektForm>(entryFormSetup(QStringLiteral("projekt"), pj::kProjekt),
                                                                          std::move(projekt)),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("stdprojekt"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<office::forms::StdprojektForm>(listDialogSetup(QStringLiteral("stdprojekt"), 0),
                                                                             call.args.value(0).toLongLong()),
                             true);
    });
}

}  // namespace mivo::app
