#pragma once

#include "platform/db/Decimal.h"
#include "stock/StockContext.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::stock::levels {

// One row of the movements page (`curlager2`).
struct Bewegungszeile {
    qint64 id = 0, platz = 0;
    QString lagerort;  // "unbekannt" when the place row does not exist
    QString buchungstext;
    QDate buchungsdatum, datum, bisZum;
    db::Decimal laenge, breite, menge, reservierung, bestandAlt, bestandNeu;
    QString auftrag, vorgang, gebuchtDurch;
};

// The article's movements, newest first; `mitGeloeschten` includes those marked deleted.
std::vector<Bewegungszeile> bewegungsliste(db::Database& db, qint64 artikel, bool mitGeloeschten);
// The place filter: "Alle Lagerorte" (0), then each distinct place of the rows, by place id.
std::vector<std::pair<QString, qint64>> lagerorte(const std::vector<Bewegungszeile>& zeilen);

// Marks one movement deleted; no parcel and no total changes. False when it was gone.
bool bewegungLoeschen(StockContext& context, qint64 bewegung);

}  // namespace mivo::stock::levels
