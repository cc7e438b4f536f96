#pragma once

#include "articles/costing/Vorgabezeiten.h"

#include <QString>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::costing {

// One line of the routing's material list (`curstueckx`); the line "Allgemein" has id 0.
struct RoutingMaterial {
    qint64 stuid = 0, stuid2 = 0, einid2 = 0;
    int stufe = 0;
    QString name, artnr, pos, abmess, teil;
    Decimal menge, gewicht, teiler;
};

// One display row of the routing (`cursollzeit`): a set time with its work step.
struct RoutingAnzeige {
    qint64 solNid = 0, stuid = 0, nartid = 0, solid = 0;
    QString schritt;      // the step's short name, empty when the step is gone
    bool hatSchritt = false;
    Decimal schrittSatz;  // the step's current `arb_nstdsatz`
    RoutingWerte werte;
};

// The owner's material list: for a calculation (kind 4) its own lines, else the explosion's
// lines; each line followed by its sub-lines, then "Allgemein". An estimate (negative id) has
// only "Allgemein".
std::vector<RoutingMaterial> routingMaterial(db::DataSession& session, qint64 nartid, int artFert);

// The material list and the display rows of an owner. The rows: a calculation's or an
// estimate's rows of the session's buffer `alias` (edits included), any other article's rows
// exploded over its bill of material (its own rows from the buffer, quantities cumulated, every
// occurrence of a shared sub-assembly), the material list then taken from the same explosion;
// ordered by order number, predecessor, id. A row tied to a line not in the list shows as a
// general row. `nurEigene` (the list variant): the owner's own rows of the buffer whatever its
// kind, the material list exploded without set times.
struct RoutingDaten {
    std::vector<RoutingMaterial> material;
    std::vector<RoutingAnzeige> zeilen;
};
RoutingDaten routingLaden(db::DataSession& session, qint64 nartid, int artFert, bool nurEigene = false,
                          const QString& alias = QStringLiteral("sollzeit"));

// P: the quantity of the sales position the article is bound to, else 1.
Decimal positionsMenge(db::DataSession& session, qint64 nadtid);

}  // namespace mivo::articles::costing
