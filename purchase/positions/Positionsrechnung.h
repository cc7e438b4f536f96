#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <vector>

namespace mivo::articles {
class Kalkulation;
}
namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::purchase::positions {

// What the position's fields need of its document.
struct Belegdaten {
    bool da = false;
    qint64 besid = 0, lieferant = 0;
    int art = 0;
    db::Decimal faktor = db::Decimal(1);  // currency factor, 0 counts as 1
};
Belegdaten belegdaten(db::Database& database, qint64 besid);

// All routines below work on the current row of the session's cursor `bestelldetails`.

// Typing into a measure empties the dimension text, so that leaving rebuilds it.
void massEingegeben(db::DataSession& session);

// The recalculation of every refresh: weight of one quantity unit (unless typed by hand) and
// the number of price units in it from the measures and the position's units, then the price
// before discount and the final price. Unsaved.
void positionNeuBerechnen(db::DataSession& session, articles::Kalkulation& kalkulation);

// Leaving a measure, the dimension text, the material form, grade or norm: the dimension texts
// are rebuilt (an empty text only) and the position committed; then the recalculation.
void massVerlassen(db::DataSession& session, articles::Kalkulation& kalkulation);

// After a changed quantity: the supplier price for it (kept when none is found or the position
// counts packs; a price request keeps no price before discount), and a link of the rest when
// the links hold less than the quantity (saved at once). Unsaved otherwise.
void mengeGeaendert(db::DataSession& session, const Belegdaten& beleg);

// "<" "Preis aktualisieren": the supplier price for the position's quantity, the prices and
// surcharges in the document's currency. False when nothing was found: the prices stay.
bool preisAktualisieren(db::DataSession& session, const Belegdaten& beleg);

// One entry of the packing-unit list: the article's own units (value `avp_nid`, positive) or,
// when it has none, the general units (value minus `vpe_nid`, quantity 0).
struct Packungseinheit {
    QString bezeichnung;
    qint64 wert = 0;
    db::Decimal menge;
};
std::vector<Packungseinheit> verpackungsListe(db::Database& database, qint64 artikel);

// `verpackungseinheit(2)`: with packs, quantity per pack and one of the article's own packing
// units the quantity follows (packs × per pack for a piece article, else the packs), in pieces,
// and is handled as a typed change. True when the quantity is fixed (not typable).
bool verpackungAnwenden(db::DataSession& session, const Belegdaten& beleg);

// `artikel_eintragen`: the article's texts, measures, grade, norm, weight and units, the
// supplier's article number, additional information and price into the position (unsaved);
// the dimension texts are rebuilt. False when the article does not exist.
bool artikelEintragen(db::DataSession& session, qint64 artikel, const Belegdaten& beleg);

}  // namespace mivo::purchase::positions
