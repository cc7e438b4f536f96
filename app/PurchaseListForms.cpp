#include "app/PurchaseListForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "purchase/lists/Lieferantenmahnung.h"
#include "purchase/lists/forms/OffeneBeschichtungForm.h"
#include "purchase/lists/forms/OffeneBestellungenForm.h"
#include "purchase/lists/forms/RechnungseingangForm.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

void registerPurchaseListForms() {
    // rechnungseingang: modal; to the preview.
    nav::registerEntryForm(QStringLiteral("rechnungseingang"), [](const nav::EntryFormCall&) {
        const QString name = QStringLiteral("rechnungseingang");
        return showEntryForm(
            std::make_unique<purchase::forms::RechnungseingangForm>(listDialogSetup(name, purchase::forms::RechnungseingangForm::kTyp)), true);
    });
    // offenebestellungen: modal; to the preview. The main list limits it only while it shows
    // purchase orders: the ids of another list name other records.
    nav::registerEntryForm(QStringLiteral("offenebestellungen"), [](const nav::EntryFormCall&) {
        const QString name = QStringLiteral("offenebestellungen");
        auto form =
            std::make_unique<purchase::forms::OffeneBestellungenForm>(listDialogSetup(name, purchase::forms::OffeneBestellungenForm::kTyp));
        if (frame::appContext().nav.akt_ntyp == purchase::forms::OffeneBestellungenForm::kTyp)
            navigator::hauptlisteUebernehmen(form->session());
        return showEntryForm(std::move(form), true);
    });
    // offenebliefer: modal; to the preview.
    nav::registerEntryForm(QStringLiteral("offenebliefer"), [](const nav::EntryFormCall&) {
        const QString name = QStringLiteral("offenebliefer");
        return showEntryForm(
            std::make_unique<purchase::forms::OffeneBeschichtungForm>(listDialogSetup(name, purchase::forms::OffeneBeschichtungForm::kTyp)),
            true);
    });
    sales::print::druckbefehle().registerRoutine(QStringLiteral("mahnungliefer"), purchase::lists::mahnungBefehl);
}

}  // namespace mivo::app
