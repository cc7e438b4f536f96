#include "app/ReceivablesListForms.h"

#include "app/EntryFormSetup.h"
#include "ui/main/services/Hauptliste.h"
#include "sales/receivables/forms/RechnungsausgangForm.h"
#include "sales/receivables/forms/ZahlungseingangForm.h"

namespace mivo::app {

void registerReceivablesListForms() {
    // rechnungsausgang(nart): 13 (also empty or any other value) or 9013; modal, the lists go
    // to the preview.
    nav::registerEntryForm(QStringLiteral("rechnungsausgang"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("rechnungsausgang");
        auto form = std::make_unique<sales::forms::RechnungsausgangForm>(listDialogSetup(name, sales::forms::RechnungsausgangForm::kTyp),
                                                                         call.args.value(0).toInt());
        nav::hauptlisteUebernehmen(form->session());
        return showEntryForm(std::move(form), true);
    });
    // zahlungseingang: modal; to the preview.
    nav::registerEntryForm(QStringLiteral("zahlungseingang"), [](const nav::EntryFormCall&) {
        const QString name = QStringLiteral("zahlungseingang");
        return showEntryForm(
            std::make_unique<sales::forms::ZahlungseingangForm>(listDialogSetup(name, sales::forms::ZahlungseingangForm::kTyp)),
            true);
    });
}

}  // namespace mivo::app
