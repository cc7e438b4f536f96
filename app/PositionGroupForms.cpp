/*
 * Registers the opener of `posgrp`, which turns the call's argument list into a typed request and
 * shows the form on the current tenant's database, modal or not as the call asks.
 */
#include "app/PositionGroupForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/documents/editor/PosGruppe.h"
#include "sales/documents/forms/PosgrpForm.h"

namespace mivo::app {

void registerPositionGroupForms() {
    // posgrp(nid, naufid, nBesid, nParentGrp)
    nav::registerEntryForm(QStringLiteral("posgrp"), [](const nav::EntryFormCall& call) {
        // The arguments are checked before the tenant is looked at, so a wrong argument is told
        // even when no tenant is open. Both must be present before they are dereferenced below.
        const std::optional<sales::PosgrpAufruf> aufruf = sales::posgrpAufruf(call.args);
        db::Database* tenant = frame::appContext().tenant.database;
        if (!aufruf || !tenant)
            return false;  // a wrong argument was told; nothing opened
        const QString name = QStringLiteral("posgrp");
        return showEntryForm(std::make_unique<sales::forms::PosgrpForm>(entryFormSetup(name, sales::forms::PosgrpForm::kTyp),
                                                                       *tenant, *aufruf),
                             call.modal);
    });
}

}  // namespace mivo::app
