/*
 * Registers one dialog class under four names, which differ in two switches: payments or not, and
 * customer or supplier side. Each opening takes its rows afresh from the main list as it stands at
 * that moment.
 */
#include "app/DatevForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/accounting/DatevExtf.h"
#include "exchange/accounting/DatevListe.h"
#include "exchange/forms/DatevForm.h"
#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

namespace {

using Seite = exchange::forms::DatevForm::Seite;

// The lambda outlives this call, so it holds name, flag and side by value.
void registerDatev(const QString& name, bool zahlungen, Seite seite) {
    nav::registerEntryForm(name, [name, zahlungen, seite](const nav::EntryFormCall&) {
        const frame::AppContext& ctx = frame::appContext();
        const db::Cursor* liste = navigator::hauptliste();
        std::vector<exchange::accounting::DatevListenzeile> zeilen;
        // Without a main list the rows stay empty and the dialog still opens.
        if (liste)
            zeilen = exchange::accounting::datevListe(*liste, zahlungen);
        // The dialog takes over the rows and the exporter. It is shown modally whatever the call
        // asks for.
        return showEntryForm(std::make_unique<exchange::forms::DatevForm>(listDialogSetup(name, exchange::forms::DatevForm::kTyp), zahlungen, seite,
                                                                          std::move(zeilen), ctx.nav.akt_ntyp,
                                                                          std::make_unique<exchange::accounting::DatevExtf>(), ctx.paths.cdefpath),
                             true);
    });
}

}  // namespace

// For example, `datev4` combines true with the supplier side, so its rows are read as payments.
void registerDatevForms() {
    registerDatev(QStringLiteral("datev"), false, Seite::Kunden);
    registerDatev(QStringLiteral("datev2"), true, Seite::Kunden);
    registerDatev(QStringLiteral("datev3"), false, Seite::Lieferanten);
    registerDatev(QStringLiteral("datev4"), true, Seite::Lieferanten);
}

}  // namespace mivo::app
