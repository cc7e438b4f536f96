#include "app/TimeListForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "time/forms/AuswDruckForm.h"

namespace mivo::app {

void registerTimeListForms() {
    using zeit::forms::AuswDruckForm;
    using zeit::listen::Auswertung;
    for (Auswertung a : {Auswertung::Uebersicht, Auswertung::Stempelzeiten, Auswertung::Urlaubsplanung, Auswertung::Kostenstellen}) {
        const QString name = zeit::listen::formname(a);
        nav::registerEntryForm(name, [name, a](const nav::EntryFormCall& call) {
            return showEntryForm(std::make_unique<AuswDruckForm>(entryFormSetup(name, AuswDruckForm::kTyp), a), call.modal);
        });
    }
}

}  // namespace mivo::app
