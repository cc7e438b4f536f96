/*
 * Registers the masters of production planning: column lists for the navigator and the forms that
 * edit the records. The six catalogue forms share one registration template and differ only in
 * class and name. The rate history and the weekly dialog have creators of their own, because they
 * take other arguments and run modally whatever the caller asks for.
 */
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
#include "schema/Fields.h"
#include "navigator/lists/ListCases.h"

namespace mivo::app {

namespace {

// The navigator's lists of the masters whose id and name carry no caption of their own.
navigator::lists::ListCase spalten(std::vector<std::pair<const char*, const char*>> felder) {
    // The column list is captured by value because the returned function is stored and runs long
    // after spalten has returned. The pairs hold bare pointers, so callers may pass only text that
    // lasts as long as the program, such as literals.
    return [felder](navigator::lists::ListQuery& q, const navigator::lists::ListRequest&, navigator::lists::CaseState&) {
        for (const auto& [feld, name] : felder)
            q.field(q.table(), QString::fromUtf8(feld), QString::fromUtf8(name));
    };
}

}  // namespace

void registerProductionMasterForms() {
    namespace F = mivo::fields;
    // An empty second entry passes an empty caption to the query. Only the id and name columns get
    // a text here, for instance "Nr" for mas_nid.
    navigator::lists::registerCase(QString::fromUtf8(F::maschinen::kTable),
                        spalten({{F::maschinen::mas_nid, "Nr"}, {F::maschinen::mas_cbez, "Bezeichnung"}, {F::maschinen::mas_nstdsatz, ""},
                                 {F::maschinen::mas_nrzeit, ""}}));
    navigator::lists::registerCase(QString::fromUtf8(F::fertigungsstufe::kTable),
                        spalten({{F::fertigungsstufe::fer_nid, "Nr"}, {F::fertigungsstufe::fer_cbez, "Bezeichnung"},
                                 {F::fertigungsstufe::fer_ckurz, ""}, {F::fertigungsstufe::fer_nart, ""}}));
    namespace pf = production::forms;
    registerCatalogueForm<pf::ArbeitsForm>(QStringLiteral("arbeits"));            // (id, nkat)
    registerCatalogueForm<pf::MaschinenForm>(QStringLiteral("maschinen"));        // (id, nkat)
    registerCatalogueForm<pf::FertgrpForm>(QStringLiteral("fertgrp"));            // (id, nkat)
    registerCatalogueForm<pf::FertstufeForm>(QStringLiteral("fertstufe"));        // (id, nkat)
    registerCatalogueForm<pf::ArbeitsplatzForm>(QStringLiteral("arbeitsplatz"));  // (id, nkat)
    registerCatalogueForm<pf::KapagrpForm>(QStringLiteral("kapagrp"));            // (id, nkat)
    // arblohn(step): modal; true when a period was chosen.
    nav::registerEntryForm(QStringLiteral("arblohn"), [](const nav::EntryFormCall& call) {
        // The dialog lives on the stack, so its cancel flag can still be read after exec() has
        // closed it. A missing step argument arrives as 0.
        pf::ArblohnDialog dialog(listDialogSetup(QStringLiteral("arblohn"), 4), call.args.value(0).toLongLong());
        dialog.exec();
        return !dialog.labort;
    });
    // kapaman(group, week, year): modal; each tick is stored at once.
    nav::registerEntryForm(QStringLiteral("kapaman"), [](const nav::EntryFormCall& call) {
        // Missing arguments turn into 0 for group, week and year. Ownership moves to
        // showEntryForm, so the form must not be used here afterwards.
        auto form = std::make_unique<pf::KapamanDialog>(listDialogSetup(QStringLiteral("kapaman"), 39), call.args.value(0).toLongLong(),
                                                        call.args.value(1).toInt(), call.args.value(2).toInt());
        return showEntryForm(std::move(form), true);
    });
}

}  // namespace mivo::app
