#include "app/BankForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/AbzuegeForm.h"
#include "exchange/forms/KassenbuchForm.h"
#include "exchange/forms/KontenForm.h"
#include "exchange/forms/KontoauszugForm.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"


namespace mivo::app {

void registerBankForms() {
    registerCatalogueForm<exchange::forms::KontenForm>(QStringLiteral("konten"));          // konten(id, folder)
    registerCatalogueForm<exchange::forms::KassenbuchForm>(QStringLiteral("kassenbuch"));  // kassenbuch(id, year folder)
    nav::registerEntryForm(QStringLiteral("abzuege"), [](const nav::EntryFormCall& call) {
        exchange::forms::AbzuegeForm form(listDialogSetup(QStringLiteral("abzuege"), exchange::forms::AbzuegeForm::kTyp),
                                          call.args.value(0).toLongLong());
        form.exec();
        return true;
    });
    // The file is asked for first; no file, no form.
    nav::registerEntryForm(QStringLiteral("kauszug"), [](const nav::EntryFormCall& call) {
        const QString datei = frame::dateiOeffnen(nullptr, QStringLiteral("Kontoauszug öffnen"), {},
                                                  QStringLiteral("Kontoauszüge (*.sta *.STA);;Alle Dateien (*)"));
        if (datei.isEmpty())
            return false;
        return showEntryForm(std::make_unique<exchange::forms::KontoauszugForm>(
                                 listDialogSetup(QStringLiteral("kauszug"), exchange::forms::KontoauszugForm::kTyp), datei),
                             call.modal);
    });
}

}  // namespace mivo::app
