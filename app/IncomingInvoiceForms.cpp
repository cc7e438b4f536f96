/*
 * Registers the opener that builds the form from the two numbers in the call's arguments.
 */
#include "app/IncomingInvoiceForms.h"

#include "app/EntryFormSetup.h"
#include "purchase/invoices/Eingangsrechnung.h"
#include "purchase/invoices/forms/EingangsrgForm.h"

namespace mivo::app {

void registerIncomingInvoiceForms() {
    nav::registerEntryForm(QStringLiteral("eingangsrg"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("eingangsrg");
        // A missing or non-numeric argument becomes 0 here and is passed on to the form; the
        // opening is not refused for it.
        return showEntryForm(std::make_unique<purchase::invoices::EingangsrgForm>(entryFormSetup(name, purchase::invoices::kTypRechnung),
                                                                                 call.args.value(0).toLongLong(), call.args.value(1).toLongLong()),
                             call.modal);
    });
}

}  // namespace mivo::app
