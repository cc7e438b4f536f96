#include "app/InvoiceCheckForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "purchase/invoicecheck/forms/RechnungspruefungForm.h"

namespace mivo::app {

void registerInvoiceCheckForms() {
    // rechnungspruefung(nbesid): the check of one purchase document; with 0 the documents whose
    // ids follow as the second argument (the marked rows of a purchase list). The check locks
    // its documents itself, so the form takes no record lock. A refused opening opens nothing.
    nav::registerEntryForm(QStringLiteral("rechnungspruefung"), [](const nav::EntryFormCall& call) {
        QList<qint64> ids;
        const qint64 besid = call.args.value(0).toLongLong();
        if (besid > 0)
            ids << besid;
        else
            for (const QVariant& v : call.args.value(1).toList())
                if (v.toLongLong() > 0)
                    ids << v.toLongLong();
        if (ids.isEmpty())
            return false;
        return showEntryForm(
            std::make_unique<purchase::invoicecheck::forms::RechnungspruefungForm>(listDialogSetup(QStringLiteral("rechnungspruefung"), 12), ids),
            call.modal);
    });
}

}  // namespace mivo::app
