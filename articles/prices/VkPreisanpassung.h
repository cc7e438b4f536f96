#pragma once

#include "articles/prices/Artikelliste.h"

#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

// The new euro list price of a row: by percent rounded to 2 decimals, or plus the amount.
db::Decimal neuerListenpreis(const db::Decimal& alt, const db::Decimal& aenderung, bool inEuro);

// The options of the sales-price adjustment.
struct VkAnpassung {
    bool alleArtikel = false;              // "Alle Artikel dieses Ordners", else the marked ones
    qint64 preisgruppe = 0;                // 0: the general sales price
    std::optional<db::Decimal> aenderung;  // "Preiserhöhung/-senkung"; none: nothing changes
    bool inEuro = false;                   // the change in "€", else in "%"
};

// The general sales price `art_nvk` of each article, or its price `apr_nvk` in the group, by
// percent (rounded to 2 decimals) or by the amount; an article without that record is skipped
// and not counted. One transaction: all or nothing. Tier prices are not touched.
PreisLauf vkPreisanpassung(db::Database& db, const Artikelliste& liste, const VkAnpassung& optionen,
                           const Fortschritt& fortschritt = {});

// One row of "VK-Preise erfassen": an article once per supplier price row (once without one).
struct VkPreisZeile {
    QString nr, artikel, lieferant;
    db::Decimal preis;
    qint64 art_nid = 0;
    bool geaendert = false;
};

// Every entry of the list, marked or not, in list order.
std::vector<VkPreisZeile> vkPreiseLaden(db::Database& db, const Artikelliste& liste);

// The typed prices of the changed rows in one transaction; of two rows of one article the one
// lower in the list wins, and a price equal to the stored one writes nothing. The count is the
// articles written.
PreisLauf vkPreiseSpeichern(db::Database& db, const std::vector<VkPreisZeile>& zeilen);

}  // namespace mivo::articles::prices
