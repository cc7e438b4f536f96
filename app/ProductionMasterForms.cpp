#include "app/ProductionMasterForms.h"

#include "app/EntryFormSetup.h"
#include "production/forms/ArbeitsForm.h"
#include "production/forms/ArbeitsplatzForm.h"
#include "production/forms/ArblohnDialog.h"
#include "production/forms/FertgrpForm.h"
#include "production/forms/FertstufeForm.h"
#include "production/forms/KapagrpForm.h"
#include "production/forms/KapamanDialog.h"
#include "production/forms/MaschinenForm.h"

namespace mivo::app {

void registerProductionMasterForms() {
    namespace pf = production::forms;
    registerCatalogueForm<pf::ArbeitsForm>(QStringLiteral("arbeits"));            // (id, nkat)
    registerCatalogueForm<pf::MaschinenForm>(QStringLiteral("maschinen"));        // (id, nkat)
    registerCatalogueForm<pf::FertgrpForm>(QStringLiteral("fertgrp"));            // (id, nkat)
    registerCatalogueForm<pf::FertstufeForm>(QStringLiteral("fertstufe"));        // (id, nkat)
    registerCatalogueForm<pf::ArbeitsplatzForm>(QStringLiteral("arbeitsplatz"));  // (id, nkat)
    registerCatalogueForm<pf::KapagrpForm>(QStringLiteral("kapagrp"));            // (id, nkat)
    // arblohn(step): modal; true when a period was chosen.
    nav::registerEntryForm(QStringLiteral("arblohn"), [](const nav::EntryFormCall& call) {
        pf::ArblohnDialog dialog(listDialogSetup(QStringLiteral("arblohn"), 4), call.args.value(0).toLongLong());
        dialog.exec();
        return !dialog.labort;
    });
    // kapaman(group, week, year): modal; each tick is stored at once.
    nav::registerEntryForm(QStringLiteral("kapaman"), [](const nav::EntryFormCall& call) {
        auto form = std::make_unique<pf::KapamanDialog>(listDialogSetup(QStringLiteral("kapaman"), 39), call.args.value(0).toLongLong(),
                                                        call.args.value(1).toInt(), call.args.value(2).toInt());
        return showEntryForm(std::move(form), true);
    });
}

}  // namespace mivo::app
