/*
 * Holds one process-wide table of booking runs, so that callers can start a run through a
 * std::function member without including its module. registerBookingServices() wraps the four runs
 * and puts them in with setBuchungsDienste(), which replaces the whole table. It has to run before
 * a member is called: an empty std::function throws std::bad_function_call.
 */
#include "time/bookings/BuchungsDienste.h"

#include "platform/hooks/HookCatalog.h"
#include "time/bookings/Parallelzeiten.h"
#include "time/bookings/Reparaturen.h"
#include "time/bookings/Zeitenbuchen.h"

namespace mivo::time::bookings {

namespace {
// Built on first use, so the table exists even when a static initialiser such as kHooks asks for
// it.
BuchungsDienste& dienste() {
    static BuchungsDienste d;
    return d;
}
const hooks::Declaration kHooks("time::bookings::buchungsDienste", {MIVO_HOOK(dienste(), zeitchecken), MIVO_HOOK(dienste(), zeitenBuchen),
                                                                     MIVO_HOOK(dienste(), korrFehl), MIVO_HOOK(dienste(), repAzi)});
}  // namespace

void setBuchungsDienste(BuchungsDienste d) { dienste() = std::move(d); }
const BuchungsDienste& buchungsDienste() { return dienste(); }

void registerBookingServices() {
    BuchungsDienste d;
    d.zeitchecken = [](db::DataSession& s, qint64 tagId, bool ohne) { return zeitchecken(s, tagId, ohne); };
    d.zeitenBuchen = [](db::DataSession& s, qint64 person, qint64 tagId, QString* fehler) {
        return zeitenBuchen(s, person, tagId, fehler);
    };
    d.korrFehl = [](db::DataSession& s) { return korrFehl(s); };
    d.repAzi = [](db::DataSession& s, qint64 tagId) { return repAzi(s, tagId); };
    setBuchungsDienste(std::move(d));
}

}  // namespace mivo::time::bookings
