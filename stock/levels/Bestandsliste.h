#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::stock::levels {

// One row of the stock page's entry list (`curlager`).
struct Bestandszeile {
    qint64 id = 0;
    QString lagerort;
    QDate datum;
    db::Decimal laenge, breite, staerke, bestand, gewicht;
    QString details, charge;
    bool rest = false;
};

// The article's stored entries on live places, by place name, then entry date newest first,
// then length. `nullAusblenden`: only entries with stock, and with a length (width) where the
// article has one.
std::vector<Bestandszeile> bestandsliste(db::Database& db, qint64 artikel, bool nullAusblenden, bool hatLaenge,
                                         bool hatBreite);

// The totals over the listed entries that are no remnants: stock, and where they are not 0
// the length in metres (only for an article with a length and no width) and the weight.
struct Bestandssummen {
    db::Decimal bestand;
    std::optional<db::Decimal> meter, kilo;
};
Bestandssummen bestandssummen(const std::vector<Bestandszeile>& zeilen, bool hatLaenge, bool hatBreite);

enum class Loeschausgang { Geloescht, NichtGefunden };

// "Lagerort entfernen" after the question: the movement "Gelöscht" of the entry's stock, the
// entry marked deleted and the article's stock recomputed, all in one transaction under the
// lock of the article's row. An entry already gone leaves everything as it was.
Loeschausgang eintragLoeschen(StockContext& context, qint64 eintrag);

}  // namespace mivo::stock::levels
