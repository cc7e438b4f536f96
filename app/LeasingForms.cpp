/*
 * Makes `auftrag_aül` openable by name: the call's arguments are parsed into a BelegAufruf, the
 * form is built over the tenant database, and showEntryForm takes ownership of it. If the
 * arguments or the tenant are missing, the answer is false and no form is built.
 */
#include "app/LeasingForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "sales/leasing/Leihbeleg.h"
#include "sales/leasing/forms/AuftragAuelForm.h"

namespace mivo::app {

void registerLeasingForms() {
    nav::registerEntryForm(QStringLiteral("auftrag_aül"), [](const nav::EntryFormCall& call) {
        const std::optional<sales::BelegAufruf> aufruf = sales::leasing::leihAufruf(call.args);
        if (!aufruf)
            return false;  // told by the argument check; nothing opened
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        // The caller's read-only wish holds for this opening only.
        frame::NavContext& nav = frame::appContext().nav;
        const bool vorher = nav.lreadonly;
        // This flag is shared by the whole application. The OR keeps a mode that was already
        // read-only even when the caller passes false. Because the old value returns right after
        // construction, only code running in the constructor sees the caller's wish.
        nav.lreadonly = vorher || call.readOnly;
        auto form = std::make_unique<sales::leasing::forms::AuftragAuelForm>(
            entryFormSetup(QStringLiteral("auftrag_aül"), sales::leasing::forms::AuftragAuelForm::kTyp), *tenant, *aufruf);
        nav.lreadonly = vorher;
        return showEntryForm(std::move(form), call.modal);
    });
}

}  // namespace mivo::app
