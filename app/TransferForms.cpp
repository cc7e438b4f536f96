/*
 * Registers `dtaus`, whose factory reads the marked ids of the main list at the moment of the call
 * and passes them to the form, so later changes to the ticks do not reach it.
 */
#include "app/TransferForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/DtausForm.h"
#include "frame/nav/EntryForms.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

void registerTransferForms() {
    nav::registerEntryForm(QStringLiteral("dtaus"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("dtaus");
        return showEntryForm(std::make_unique<exchange::forms::DtausForm>(listDialogSetup(name, exchange::forms::DtausForm::kTyp),
                                                                          navigator::hauptlisteMarkiert()),
                             call.modal);
    });
}

}  // namespace mivo::app
