/*
 * Registers one entry form for each of four time evaluations. All four share the class
 * AuswDruckForm; the evaluation captured by the handler tells the form which one to offer, and
 * formname() supplies the name for both registry and setup.
 */
#include "app/TimeListForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "time/forms/AuswDruckForm.h"

namespace mivo::app {

void registerTimeListForms() {
    using time::forms::AuswDruckForm;
    using time::lists::Auswertung;
    for (Auswertung a : {Auswertung::Uebersicht, Auswertung::Stempelzeiten, Auswertung::Urlaubsplanung, Auswertung::Kostenstellen}) {
        const QString name = time::lists::formname(a);
        nav::registerEntryForm(name, [name, a](const nav::EntryFormCall& call) {
            return showEntryForm(std::make_unique<AuswDruckForm>(entryFormSetup(name, AuswDruckForm::kTyp), a), call.modal);
        });
    }
}

}  // namespace mivo::app
