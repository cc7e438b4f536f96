/*
 * Passes terminal stamps one by one to a replaceable booking function and collects the outcome in
 * a report. The function sits in a single shared slot that another subsystem fills through the
 * returned reference.
 */
#include "time/devices/Stempel.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::time::devices {

Stempelbuchung& stempelbuchung() {
    // Created on first use, so the slot can be filled or queried during static initialisation,
    // whatever the order of the source files.
    static Stempelbuchung hook;
    return hook;
}

namespace {
// Empty, every stamp is answered "nicht verfügbar" and none is booked.
const hooks::Declaration kHooks("time::devices::Stempel", {{"stempelbuchung", [] { return static_cast<bool>(stempelbuchung()); }}});
}  // namespace

Stempelbericht stempelBuchen(db::DataSession& session, const std::vector<Stempel>& stempel) {
    Stempelbericht bericht;
    const Stempelbuchung& buchen = stempelbuchung();
    for (const Stempel& s : stempel) {
        // The hook is tested first because calling an empty std::function throws. A refusal does
        // not end the loop: of three stamps with the second refused, two are counted and one
        // reason is listed.
        const QString grund = buchen ? buchen(session, s) : frame::nichtVerfuegbarText("stempelbuchung", QString::fromUtf8(kStempelbuchungNichtVerfuegbar));
        if (grund.isEmpty())
            ++bericht.gebucht;
        else
            bericht.fehler << QStringLiteral("%1 (%2, %3): %4")
                                  .arg(s.ausweis, s.quelle, s.zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm")), grund);
    }
    return bericht;
}

}  // namespace mivo::time::devices
