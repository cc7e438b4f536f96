#include "app/ReceivablesListForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/followup/TakeOver.h"
#include "sales/receivables/forms/OffeneRechnungenFenster.h"
#include "navigator/services/Hauptliste.h"
#include "sales/receivables/forms/RechnungsausgangForm.h"
#include "sales/receivables/forms/ZahlungseingangForm.h"

#include <QApplication>

namespace mivo::app {

void registerReceivablesListForms() {
    // The customer's open invoices, shown when an order or delivery note gets its customer.
    sales::BelegformDienste beleg = sales::belegformDienste();
    beleg.offeneRechnungen = [](sales::SalesDocument& doc, qint64 adrid) {
        sales::forms::offeneRechnungenZeigen(doc.session().database(), adrid, QApplication::activeWindow());
    };
    sales::setBelegformDienste(std::move(beleg));
    sales::followup::TakeOverDienste uebernahme = sales::followup::takeOverDienste();
    uebernahme.offeneRechnungen = [](qint64 adrid) {
        if (db::Database* tenant = frame::appContext().tenant.database)
            sales::forms::offeneRechnungenZeigen(*tenant, adrid, QApplication::activeWindow());
    };
    sales::followup::setTakeOverDienste(std::move(uebernahme));
    // rechnungsausgang(nart): 13 (also empty or any other value) or 9013; modal, the lists go
    // to the preview.
    nav::registerEntryForm(QStringLiteral("rechnungsausgang"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("rechnungsausgang");
        auto form = std::make_unique<sales::forms::RechnungsausgangForm>(listDialogSetup(name, sales::forms::RechnungsausgangForm::kTyp),
                                                                         call.args.value(0).toInt());
        navigator::hauptlisteUebernehmen(form->session());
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
