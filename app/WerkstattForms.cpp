/*
 * Registers the entry form `dstv-nc`; each call builds the form from its list setup and shows it,
 * and a null form makes the call return false.
 */
#include "app/WerkstattForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/DstvNcForm.h"
#include "frame/nav/EntryForms.h"

namespace mivo::app {

void registerWerkstattForms() {
    nav::registerEntryForm(QStringLiteral("dstv-nc"), [](const nav::EntryFormCall&) {
        auto form = exchange::forms::dstvNcForm(listDialogSetup(QStringLiteral("dstv-nc"), exchange::forms::DstvNcForm::kTyp));
        return form && showEntryForm(std::move(form), true);
    });
}

}  // namespace mivo::app
