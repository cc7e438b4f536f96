/*
 * Connects the bulk changes to the desktop: it holds the one shared set of dialog callbacks,
 * reports which of them are filled, and registers the routine that marks a document as paid for
 * two lists.
 */
#include "navigator/entries/MassenDienste.h"

#include "frame/core/AppContext.h"
#include "frame/nav/Bezahlt.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::navigator::entries {

namespace {

const hooks::Declaration kHooks("navigator::entries::massenDialoge", {{"zeitraum2", [] { return bool(massenDialoge().zeitraum2); }},
                                                           {"zeitraum", [] { return bool(massenDialoge().zeitraum); }},
                                                           {"vortext", [] { return bool(massenDialoge().vortext); }},
                                                           {"ergebnis", [] { return bool(massenDialoge().ergebnis); }}});

}  // namespace

MassenDialoge& massenDialoge() {
    // Created on first use, so callers need no particular initialisation order.
    static MassenDialoge d;
    return d;
}

void registerMassenServices() {
    for (const int liste : {13, 51})
        nav::setBezahltDienst(liste, [](qint64 id) {
            // The tenant's database and user are read at each call, not at registration; without a
            // database nothing happens.
            db::Database* db = frame::appContext().tenant.database;
            if (!db)
                return;
            belegBezahlt(Massenlauf{*db, frame::appContext().user.nuserlogin, {}}, id);
        });
}

}  // namespace mivo::navigator::entries
