#pragma once

#include "articles/PreiseAktualisieren.h"
#include "articles/prices/Artikelliste.h"

#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// The options of the purchase-price adjustment; an unset value is an option not ticked.
struct EkAnpassung {
    bool alleArtikel = false;   // "Alle Artikel dieses Ordners", else the marked ones
    qint64 lieferant = 0;       // 0: every supplier
    qint64 artikelgruppe = 0;   // 0: every group
    std::optional<db::Decimal> aenderung;  // "Preiserhöhung/-senkung"
    bool inEuro = false;                   // the change in "€", else in "%"
    std::optional<qint64> waehrung;        // "Währung"
    std::optional<db::Decimal> legierung, rabatt, schrott, teuerung, kalkulation, zuschlag1, zuschlag2;
    bool standardZuweisen = false;   // "Diesen Lieferanten als Standard zuweisen, falls nicht vorhanden "
    bool letzteBestellung = false;   // "Preis der letzten Bestellung/Preisanfrage eintragen"
};

// The adjustment of the articles' supplier price rows in one transaction: every changed row
// and article, the new standard rows and the take-over of the latest order prices are saved
// together or, on any failure, not at all (the reason in `fehler`). Each changed row goes
// through `preise_aktualisieren`, so the articles' purchase and sales prices follow.
articles::prices::PreisLauf preisanpassung(db::Database& db, const articles::prices::Artikelliste& liste, const EkAnpassung& optionen,
                                           const articles::prices::Fortschritt& fortschritt = {},
                                           const articles::PreisEinstellungen& einstellungen = articles::PreisEinstellungen::lesen());

// The foreign list price in the proportion of the euro list price (E1 when W0 is 0, 0 when only E0 is).
db::Decimal neuerFremdpreis(const db::Decimal& e0, const db::Decimal& e1, const db::Decimal& w0);

}  // namespace mivo::purchase
