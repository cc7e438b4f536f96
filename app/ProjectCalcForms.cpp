#include "app/ProjectCalcForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "sales/projectcalc/Projektwert.h"
#include "sales/projectcalc/forms/ProjektkalkForm.h"

namespace mivo::app {

void registerProjectCalcForms() {
    nav::registerEntryForm(QStringLiteral("positionk"), [](const nav::EntryFormCall& call) {
        namespace pk = sales::projectcalc;
        pk::ProjektkalkAufruf aufruf{call.args.value(0).toLongLong(), call.args.value(1).toLongLong(), call.args.value(2).toLongLong(),
                                     call.args.value(3).toInt(), call.readOnly};
        // A new calculation opened without a revision (from the document form) goes into the
        // project's current revision, not into a cancelled earlier one.
        if (aufruf.nid == 0 && !call.args.value(3).isValid())
            if (db::Database* tenant = frame::appContext().tenant.database)
                aufruf.nrev = pk::aktuelleRevision(*tenant, aufruf.naufid);
        auto form = std::make_unique<pk::forms::ProjektkalkForm>(entryFormSetup(QStringLiteral("positionk"), pk::forms::ProjektkalkForm::kTyp),
                                                                 aufruf);
        if (form->oeffnung() == pk::ProjektkalkOeffnung::Kopiert)
            return true;
        return showEntryForm(std::move(form), call.modal);
    });
}

}  // namespace mivo::app
