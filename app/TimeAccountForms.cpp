/*
 * Registers `ausw_druck2` so that each call builds a fresh AnwesenheitslisteForm with the type
 * number the form class declares; the caller decides whether it runs modally.
 */
#include "app/TimeAccountForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "time/accounts/forms/AnwesenheitslisteForm.h"

namespace mivo::app {

void registerTimeAccountForms() {
    nav::registerEntryForm(QStringLiteral("ausw_druck2"), [](const nav::EntryFormCall& call) {
        using time::accounts::forms::AnwesenheitslisteForm;
        return showEntryForm(std::make_unique<AnwesenheitslisteForm>(entryFormSetup(QStringLiteral("ausw_druck2"), AnwesenheitslisteForm::kTyp)),
                             call.modal);
    });
}

}  // namespace mivo::app
