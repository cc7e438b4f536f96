#include "app/SupplierPaymentForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "purchase/forms/TeilzahlForm.h"

namespace mivo::app {

void registerSupplierPaymentForms() {
    namespace P = purchase::forms;
    // The list edits no record of its own: its bookings are written at once, each by itself.
    nav::registerEntryForm(QStringLiteral("teilzahl"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<P::TeilzahlForm>(listDialogSetup(QStringLiteral("teilzahl"), 32), call.args.value(0).toLongLong()),
                             true);
    });
    nav::registerEntryForm(QStringLiteral("teilzahl2"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<P::Teilzahl2Form>(entryFormSetup(QStringLiteral("teilzahl2"), 32), call.args.value(0).toLongLong(),
                                                                call.args.value(1).toLongLong()),
                             true);
    });
}

}  // namespace mivo::app
