/*
 * Makes the time booking forms, two booking services and two repair runs callable by name. The
 * handlers registered here do their work only when their name is called: form entries build a form
 * from the positional arguments and hand it to showEntryForm, while services and repair runs go
 * through a short-lived session on the tenant database. Tenant and user are read from the
 * application context at each call, so the handlers hold no database pointer from the time of
 * registration.
 */
#include "app/BookingForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "time/bookings/BuchungsDienste.h"
#include "time/bookings/forms/BuchungseditorForm.h"
#include "time/bookings/forms/BuchungslisteForm.h"
#include "time/bookings/forms/ProjektbuchungseditorForm.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

namespace {

// The person the list opens for: the given one, else the first ticked row of the person list
// shown, else the person last chosen for the list (`aid`), else the user (the menu's entry).
qint64 personDerListe(const nav::EntryFormCall& call) {
    // An argument left out reads as 0 and falls through to the lookups below, just like an
    // explicit 0.
    const qint64 person = call.args.value(0).toLongLong();
    if (person > 0)
        return person;
    const frame::AppContext& app = frame::appContext();
    // Ticks count only while the current list type is 8. Ids of 0 or below are passed over, so
    // ticked rows 0, 17 and 23 give 17.
    if (app.nav.akt_ntyp == 8)
        for (qint64 id : navigator::hauptlisteMarkiert())
            if (id > 0)
                return id;
    for (qint64 id : app.nav.aid)
        if (id > 0)
            return id;
    return app.user.nuserlogin;
}

bool listeOeffnen(const QString& name, const nav::EntryFormCall& call) {
    const qint64 person = personDerListe(call);
    // If even the login id is not positive, the user gets a message and no form is built.
    if (person <= 0) {
        frame::basemsgbox(QStringLiteral("Keine Auswahl"), frame::IconInformation);
        return false;
    }
    // A call without a date passes an invalid QDate on to the form.
    return showEntryForm(std::make_unique<time::bookings::forms::BuchungslisteForm>(listDialogSetup(name, 0), person,
                                                                                     call.args.value(1).toDate()),
                         call.modal);
}

// Runs the given work on a session that lives only for this call. The returned value says whether
// a tenant database was there and the work ran, not how it ended; a caller that needs the outcome
// captures a variable of its own.
expr::Value aufDemMandanten(const std::function<void(db::DataSession&)>& lauf) {
    db::Database* database = frame::appContext().tenant.database;
    if (!database)
        return expr::Value(false);
    db::DataSession session(*database);
    lauf(session);
    return expr::Value(true);
}

}  // namespace

void registerBookingForms() {
    time::bookings::registerBookingServices();
    // The day form reaches the parallel split and the surcharge run by name: they commit on
    // their own, and the form reads its day again afterwards.
    nav::registerSubsystem(QStringLiteral("zeitchecken"), [](const QVariantMap& args, QVariantMap&) {
        const qint64 tag = args.value(QStringLiteral("naziid")).toLongLong();
        // Carries the service's result out of the lambda. It stays false when there is no tenant
        // database, because the lambda is then not run.
        bool ok = false;
        aufDemMandanten([&](db::DataSession& s) { ok = time::bookings::buchungsDienste().zeitchecken(s, tag, true).ergebnis; });
        return ok;
    });
    nav::registerSubsystem(QStringLiteral("ZeitenBuchen"), [](const QVariantMap& args, QVariantMap&) {
        const qint64 person = args.value(QStringLiteral("nperid")).toLongLong();
        const qint64 tag = args.value(QStringLiteral("naziid")).toLongLong();
        bool ok = false;
        aufDemMandanten([&](db::DataSession& s) { ok = time::bookings::buchungsDienste().zeitenBuchen(s, person, tag, nullptr); });
        return ok;
    });
    for (const char* name : {"istzeit", "azist4"}) {
        // Each handler keeps its own copy of the name, since the loop variable is gone by the time
        // the handler is called.
        const QString form = QString::fromUtf8(name);
        nav::registerEntryForm(form, [form](const nav::EntryFormCall& call) { return listeOeffnen(form, call); });
    }
    nav::registerEntryForm(QStringLiteral("istzeit2"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<time::bookings::forms::BuchungseditorForm>(
                                 entryFormSetup(QStringLiteral("istzeit2"), 0), call.args.value(0).toLongLong(),
                                 call.args.value(1).toLongLong()),
                             call.modal);
    });
    // The project booking editor always waits for its caller.
    nav::registerEntryForm(QStringLiteral("istzeit4"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<time::bookings::forms::ProjektbuchungseditorForm>(
                                 entryFormSetup(QStringLiteral("istzeit4"), 0), call.args.value(0).toLongLong(),
                                 call.args.value(1).toLongLong()),
                             true);
    });
}

void registerBookingCommands(expr::CommandRegistry& registry) {
    registry.registerRoutine(QStringLiteral("korr_fehl"), [](const expr::CallContext&) {
        return aufDemMandanten([](db::DataSession& s) { time::bookings::buchungsDienste().korrFehl(s); });
    });
    registry.registerRoutine(QStringLiteral("rep_azi"), [](const expr::CallContext& call) {
        // Without an argument the day id is 0; DO rep_azi WITH 4711 passes 4711.
        const qint64 tag = call.args.empty() ? 0 : qint64(call.args.front().asNumber());
        return aufDemMandanten([tag](db::DataSession& s) {
            time::bookings::buchungsDienste().repAzi(s, tag);
            // Shown only after repAzi has returned; without a tenant database neither the run nor
            // the message happens.
            frame::basemsgbox(QStringLiteral("Fertig"));
        });
    });
}

}  // namespace mivo::app
