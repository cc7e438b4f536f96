#include "app/OpenOrderForms.h"

#include "app/EntryFormSetup.h"
#include "sales/followup/PosPruefenStichtag.h"
#include "sales/receivables/Positionspruefung.h"
#include "sales/receivables/forms/OffeneAuftraegeForm.h"
#include "sales/receivables/forms/OffeneLieferscheineForm.h"

namespace mivo::app {

void registerOpenOrderForms() {
    sales::offene::setPositionspruefung(sales::followup::positionspruefungFuerListen());
    // offeneauftraege(nstatus, ctitel): 0 or empty the open orders, 1 the remaining-stock list; a
    // title given replaces the dialog's. Modal; the lists go to the preview.
    nav::registerEntryForm(QStringLiteral("offeneauftraege"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("offeneauftraege");
        return showEntryForm(std::make_unique<sales::forms::OffeneAuftraegeForm>(listDialogSetup(name, sales::forms::OffeneAuftraegeForm::kTyp),
                                                                                 call.args.value(0).toInt(), call.args.value(1).toString()),
                             true);
    });
    // offenelieferscheine: modal; to the preview.
    nav::registerEntryForm(QStringLiteral("offenelieferscheine"), [](const nav::EntryFormCall&) {
        const QString name = QStringLiteral("offenelieferscheine");
        return showEntryForm(
            std::make_unique<sales::forms::OffeneLieferscheineForm>(listDialogSetup(name, sales::forms::OffeneLieferscheineForm::kTyp)), true);
    });
}

}  // namespace mivo::app
