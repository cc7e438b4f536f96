/*
 * Registers the two labour-leasing position dialogs under their names. Both handlers parse the
 * call's arguments, fetch the tenant database at call time, and give up with false if either is
 * missing. Otherwise they build the form and hand it to showEntryForm.
 */
#include "app/LeasingRateForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/leasing/rates/forms/PosAuelForm.h"
#include "sales/leasing/rates/forms/PosRegForm.h"

namespace mivo::app {

namespace {

// Decodes as UTF-8 so that the umlaut in "pos_aül" reaches the registry intact.
QString s(const char* text) { return QString::fromUtf8(text); }

}  // namespace

void registerLeasingRateForms() {
    // pos_aül(nid, naufid, nadtid2), modal.
    nav::registerEntryForm(s("pos_aül"), [](const nav::EntryFormCall& call) {
        const std::optional<sales::leasing::PosAuelAufruf> aufruf = sales::leasing::posAuelAufruf(call.args);
        db::Database* tenant = frame::appContext().tenant.database;
        if (!aufruf || !tenant)
            return false;  // a wrong argument was told; nothing opened
        using Form = sales::leasing::forms::PosAuelForm;
        // The fixed true stands in for call.modal, which is not consulted.
        return showEntryForm(std::make_unique<Form>(entryFormSetup(s("pos_aül"), Form::kTyp), *tenant, *aufruf), true);
    });
    // pos_reg(nid, naufid, ncopy, npogid), modal whatever the caller asks.
    nav::registerEntryForm(s("pos_reg"), [](const nav::EntryFormCall& call) {
        const std::optional<sales::leasing::PosRegAufruf> aufruf = sales::leasing::posRegAufruf(call.args);
        db::Database* tenant = frame::appContext().tenant.database;
        if (!aufruf || !tenant)
            return false;
        using Form = sales::leasing::forms::PosRegForm;
        // This form also receives the caller's read-only wish as its last constructor argument;
        // `pos_aül` is built without one.
        return showEntryForm(std::make_unique<Form>(entryFormSetup(s("pos_reg"), Form::kTyp), *tenant, *aufruf, call.readOnly), true);
    });
}

}  // namespace mivo::app
