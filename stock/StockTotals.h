#pragma once

#include "platform/db/Decimal.h"

namespace mivo::db {
class Database;
}

namespace mivo::stock {

// The article's stock totals as they follow from the records, never from adding up postings:
// stock on hand = the parcels on live places that are no rest pieces; open purchase quantity =
// ordered minus delivered, where positive, over uncancelled positions of purchase orders.
struct StockTotals {
    db::Decimal nbestand;
    db::Decimal nbestellt;
};

StockTotals recomputeTotals(db::Database& database, qint64 articleId);

// `bestandsprüfung(article)`: the stored stock on hand less what is reserved
// (art_nbestand − art_nreserviert); 0 for no or a deleted article.
db::Decimal bestandspruefung(db::Database& database, qint64 articleId);

}  // namespace mivo::stock
