#include "app/GoodsReceiptForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "purchase/receipt/forms/WareneingangForm.h"

namespace mivo::app {

void registerGoodsReceiptForms() {
    // wareneingang(nbesid): modeless, without record lock; a document that does not exist
    // opens nothing.
    nav::registerEntryForm(QStringLiteral("wareneingang"), [](const nav::EntryFormCall& call) {
        bool ok = false;
        const qint64 besid = call.args.value(0).toLongLong(&ok);
        if (!ok || besid <= 0)
            return false;
        return showEntryForm(std::make_unique<purchase::receipt::forms::WareneingangForm>(listDialogSetup(QStringLiteral("wareneingang"), 12), besid),
                             call.modal);
    });
}

}  // namespace mivo::app
