#pragma once

#include "articles/KalkDienste.h"
#include "platform/db/Value.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::costing {

// The display unit of the routing (local setting "minstd"): "2" hours, "3" seconds, else minutes.
enum class Zeiteinheit { Minuten, Stunden, Sekunden };
Zeiteinheit zeiteinheit(const QString& minstd);
int stellen(Zeiteinheit e);  // decimals shown: 3, 4, 0

// Minutes in the display unit, to its decimals (seconds of a set-up time to whole seconds, of a
// unit time to two places), and back to minutes.
Decimal inEinheit(const Decimal& minuten, Zeiteinheit e, bool ruesten);
Decimal inMinuten(const Decimal& wert, Zeiteinheit e);
// What a time field leaves in the row on exit: the stored minutes when the shown value was not
// changed (so showing a time in hours does not round it), else the typed value in minutes.
Decimal zeitVerlassen(const Decimal& gespeichert, const Decimal& getippt, Zeiteinheit e, bool ruesten);

// One set time of the routing list and the totals over all of them. P is the quantity of the
// sales position the owner is bound to (else 1).
struct RoutingWerte {
    Decimal te, tr, q, satz;
    Decimal satz3;  // the list variant's rate of the set-up time; 0: `satz`
};
struct RoutingZeile {
    Decimal te;       // ROUND(Te / f, d)
    Decimal trProPos; // ROUND(Tr / f / P, d)
    Decimal summe;    // H = ROUND((ROUND(Tr / P, d) + q × Te) / 60, 4) hours
    Decimal gesamt;   // ROUND(H × R, 2)
};
struct RoutingSummen {
    Decimal te, tr, lohnkosten;
};
RoutingZeile routingZeile(const RoutingWerte& w, const Decimal& p, Zeiteinheit e);
RoutingSummen routingSummen(const std::vector<RoutingWerte>& zeilen, const Decimal& p, Zeiteinheit e);

// The list variant prices the set-up at its own rate R3: a row's "Gesamt" is
// r2(r4(q×Te/60)×R) + r2(r_d(r4(Tr/60)/P)×R3), the labour total
// r2(Σ r2(r4(Tr/P×R3/60) + r4(q×Te/60)×R)).
Decimal routingListeGesamt(const RoutingWerte& w, const Decimal& p, Zeiteinheit e);
Decimal routingListeLohn(const std::vector<RoutingWerte>& zeilen, const Decimal& p);

// The workers of a step: 0 to 4, else the message to show.
std::optional<QString> werkerFehler(int werker);

// "Löhne aktualisieren" over the buffered rows of `alias` with `sol_nartid` = `artnid`: a rate
// that differs from its work step's current `arb_nstdsatz` takes it; a row whose step is gone
// gets 0. When a rate was adjusted, the article row `artnid` of the buffer `artikelAlias` (when
// open) takes the server's time as `art_dpdatum2`. Nothing is committed. Returns the counts and
// the text to show.
struct LohnAktualisierung {
    int angepasst = 0, ohnePreis = 0;
    QString text;
};
LohnAktualisierung loehneAktualisieren(db::DataSession& session, const QString& alias, qint64 artnid,
                                       const QString& artikelAlias = QStringLiteral("artikel"));

// "aus Fertigungsauftrag": the stored set times of the production order in their order, each as
// the values its copy onto an article takes: every field but the key and the production order
// (the copy belongs to none), the owner being the article.
using SollzeitWerte = std::vector<std::pair<QString, db::Value>>;
std::vector<SollzeitWerte> fertigungsauftragZeiten(db::DataSession& session, qint64 farid, qint64 artnid);

}  // namespace mivo::articles::costing
