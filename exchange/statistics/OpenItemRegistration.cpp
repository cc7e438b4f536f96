#include "exchange/statistics/Bestandswert.h"
#include "exchange/statistics/OffenePostenBestand.h"
#include "exchange/statistics/Registration.h"

#include <QDate>

namespace mivo::exchange::statistics {

// The hooks of the open-items overview: its stock and work-in-progress lines are the key
// figures' valuation in the overview's variant.
void registerOpenItemServices() {
    offenePostenBestand() = [](db::Database& db) {
        Bestandsbewertung b;
        const std::vector<Lagerposten> lose = lagerposten(db, Bewertung::B);
        b.lager = lagerwert(lose, Bewertung::B);
        for (const Lagerposten& l : lose)
            b.lose.push_back({l.nr, l.datum, l.bezeichnung, l.bestand, l.wert, l.summe, l.artid});
        const std::vector<Teilfertigposition> positionen = teilfertigPositionen(db, Bewertung::B, QDate::currentDate());
        b.teilfertig = teilfertigWert(positionen);
        for (const Teilfertigposition& t : positionen)
            b.positionen.push_back({t.nr, t.menge, t.geliefert, t.berechnet, t.material, t.vkpreis, t.lohnGesamt, t.aufid});
        return b;
    };
}

}  // namespace mivo::exchange::statistics
