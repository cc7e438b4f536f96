/*
 * Registers two forms that work on the rows marked in the navigator's main list. Both read the
 * marks at the moment of opening, ignore the call's arguments and always open modally, whatever
 * the caller asked for.
 */
#include "app/KhkForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/KhkRechnungForm.h"
#include "exchange/forms/SaldenlisteForm.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

namespace {

// Copies the marks into the vector type the calls below are given; nothing marked gives an empty
// vector.
std::vector<qint64> markiert() {
    const QVector<qint64> ids = navigator::hauptlisteMarkiert();
    return {ids.begin(), ids.end()};
}

}  // namespace

void registerKhkForms() {
    nav::registerEntryForm(QStringLiteral("reg_buchen_khk"), [](const nav::EntryFormCall&) {
        const frame::AppContext& ctx = frame::appContext();
        if (!ctx.tenant.database)
            return false;
        std::vector<exchange::accounting::KhkRechnung> liste = exchange::forms::khkRechnungenZumBuchen(*ctx.tenant.database, markiert(), ctx.nav.akt_ntyp);
        // Marked rows alone are not enough: if the query finds no invoice to post among them, no
        // form opens.
        if (liste.empty())
            return false;
        return showEntryForm(std::make_unique<exchange::forms::KhkRechnungForm>(listDialogSetup(QStringLiteral("reg_buchen_khk"),
                                                                                                exchange::forms::KhkRechnungForm::kTyp),
                                                                                std::move(liste), ctx.paths.cdefpath),
                             true);
    });
    nav::registerEntryForm(QStringLiteral("saldenliste"), [](const nav::EntryFormCall&) {
        // Unlike the posting form, this one is built even when nothing is marked.
        return showEntryForm(std::make_unique<exchange::forms::SaldenlisteForm>(
                                 listDialogSetup(QStringLiteral("saldenliste"), exchange::forms::SaldenlisteForm::kTyp), markiert()),
                             true);
    });
}

}  // namespace mivo::app
