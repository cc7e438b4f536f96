#include "app/ReceivablesListForms.h"

#include "app/EntryFormSetup.h"
#include "sales/receivables/forms/RechnungsausgangForm.h"
#include "sales/receivables/forms/ZahlungseingangForm.h"

namespace mivo::app {

namespace {

// The list dialogs edit no record: nothing is locked.
ui::FormSetup listenSetup(const QString& name, int typ) {
    ui::FormSetup setup = entryFormSetup(name, typ);
    setup.locks = nullptr;
    setup.lockDialog = nullptr;
    return setup;
}

}  // namespace

void registerReceivablesListForms() {
    // rechnungsausgang(nart): 13 (also empty or any other value) or 9013; modal, the lists go
    // to the preview.
    nav::registerEntryForm(QStringLiteral("rechnungsausgang"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("rechnungsausgang");
        return showEntryForm(std::make_unique<sales::forms::RechnungsausgangForm>(
                                 listenSetup(name, sales::forms::RechnungsausgangForm::kTyp), call.args.value(0).toInt()),
                             true);
    });
    // zahlungseingang: modal; to the preview.
    nav::registerEntryForm(QStringLiteral("zahlungseingang"), [](const nav::EntryFormCall&) {
        const QString name = QStringLiteral("zahlungseingang");
        return showEntryForm(
            std::make_unique<sales::forms::ZahlungseingangForm>(listenSetup(name, sales::forms::ZahlungseingangForm::kTyp)),
            true);
    });
}

}  // namespace mivo::app
