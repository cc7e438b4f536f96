#include "app/PaymentTermForms.h"

#include "app/EntryFormSetup.h"
#include "sales/receivables/forms/AbschlaegeForm.h"
#include "sales/receivables/forms/OffeneAbschlaegeForm.h"
#include "sales/receivables/forms/SkontoForm.h"

namespace mivo::app {

void registerPaymentTermForms() {
    registerCatalogueForm<sales::forms::SkontoForm>(QStringLiteral("skonto"));  // skonto(id, nkat)
    // abschlaege(document id): always modal, the caller waits for the ticked slot.
    nav::registerEntryForm(QStringLiteral("abschlaege"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("abschlaege");
        return showEntryForm(std::make_unique<sales::forms::AbschlaegeForm>(entryFormSetup(name, sales::forms::AbschlaegeForm::kTyp),
                                                                           call.args.value(0).toLongLong()),
                             true);
    });
    // offeneabschlaege(type code, title): modal; the list goes to the preview.
    nav::registerEntryForm(QStringLiteral("offeneabschlaege"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("offeneabschlaege");
        return showEntryForm(std::make_unique<sales::forms::OffeneAbschlaegeForm>(
                                 entryFormSetup(name, sales::forms::OffeneAbschlaegeForm::kTyp), call.args.value(0).toInt(),
                                 call.args.value(1).toString()),
                             true);
    });
}

}  // namespace mivo::app
