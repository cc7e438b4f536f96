#include "app/SalesDocumentForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/forms/AuftragForm.h"

namespace mivo::app {

void registerSalesDocumentForms() {
    nav::registerEntryForm(QStringLiteral("auftrag"), [](const nav::EntryFormCall& call) {
        const std::optional<sales::BelegAufruf> aufruf = sales::belegAufruf(call.args);
        if (!aufruf)
            return false;  // told by the argument check; nothing opened
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        // The caller's read-only wish holds for this opening only.
        frame::NavContext& nav = frame::appContext().nav;
        const bool readOnlyBefore = nav.lreadonly;
        nav.lreadonly = readOnlyBefore || call.readOnly;
        auto form = std::make_unique<sales::forms::AuftragForm>(
            entryFormSetup(QStringLiteral("auftrag"), sales::forms::AuftragForm::kTyp), *tenant, *aufruf);
        nav.lreadonly = readOnlyBefore;
        // A labour-leasing document opened its own form instead.
        if (form->oeffnung() == sales::BelegOeffnung::Anderswo)
            return true;
        return showEntryForm(std::move(form), call.modal);
    });
}

}  // namespace mivo::app
