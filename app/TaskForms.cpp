#include "app/TaskForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "office/Aufgabe.h"
#include "office/forms/AufgabForm.h"
#include "office/forms/MessmittelForm.h"

namespace mivo::app {

void registerTaskForms() {
    nav::registerEntryForm(QStringLiteral("aufgab"), [](const nav::EntryFormCall& call) {
        frame::AppContext& ctx = frame::appContext();
        if (!ctx.tenant.database)
            return false;
        auto aufgabe = std::make_unique<office::Aufgabe>(*ctx.tenant.database, ctx.user.nuserlogin);
        switch (aufgabe->oeffnen(office::aufgabeAufruf(call.args))) {
        case office::AufgabeOeffnung::Offen:
            break;
        case office::AufgabeOeffnung::Urlaub:
            return true;
        default:
            return false;
        }
        return showEntryForm(std::make_unique<office::forms::AufgabForm>(entryFormSetup(QStringLiteral("aufgab"), 21), std::move(aufgabe)),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("messmittel"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<office::forms::MessmittelForm>(entryFormSetup(QStringLiteral("messmittel"), 0),
                                                                             call.args.value(0).toLongLong()),
                             true);
    });
}

}  // namespace mivo::app
