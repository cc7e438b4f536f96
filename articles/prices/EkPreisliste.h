#pragma once

#include "articles/PreiseAktualisieren.h"
#include "articles/prices/Artikelliste.h"

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

// One supplier price row of the entry list "Preise erfassen".
struct EkPreisZeile {
    QString nr, artikel, bestellnr, lieferant;
    QString waehrung;         // the row's currency, "€" without one
    bool fremd = false;       // the row has a currency: the price is the foreign list price
    db::Decimal preis, legierung, schrott, rabatt, teuerung;
    bool standard = false;
    qint64 arl_nid = 0;
    bool geaendert = false;
};

// The rows of every entry of the list (marked or not) whose supplier exists, in list order.
std::vector<EkPreisZeile> ekPreiseLaden(db::Database& db, const Artikelliste& liste);

// The changed rows in one transaction: each row's values kept as its previous ones, the typed
// values written and the row recomputed by `preise_aktualisieren`. A row deleted meanwhile is
// passed over. The count is the rows written.
PreisLauf ekPreiseSpeichern(db::Database& db, const std::vector<EkPreisZeile>& zeilen,
                            const PreisEinstellungen& einstellungen = PreisEinstellungen::lesen());

}  // namespace mivo::articles::prices
