#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::costing {

using db::Decimal;

// The calculated price per sales unit: price / divisor, a divisor of 0 counting as 1.
Decimal preisJeTeilung(const Decimal& preis, const Decimal& teilung);

// The unit price of a position from its price before discount:
// ROUND((nvko + ntk) × (100 − nrab)/100 × (100 + ntz)/100 / nvpe, stellen), nvpe 0 as 1.
Decimal positionsPreis(const Decimal& nvko, const Decimal& ntk, const Decimal& nrab, const Decimal& ntz,
                       const Decimal& nvpe, int stellen);

// A surcharge default as "Als Default speichern" stores it: to two decimals, right-aligned in
// ten characters.
QString defaultWert(const Decimal& wert);

// The captions of the further-surcharge buttons from the setting "dbsatz": at most six.
QStringList dbsatzKnoepfe(const QString& dbsatz);

// "Übernehmen" of the costing page: `preis` / `art_nvpe` into `art_nvk` of the session's buffered
// article row `artnid` (committed), then, for an article bound to a position, into `adt_nvko`
// and `adt_nvk` of that position (committed). A fixed position price is overwritten only when
// `fixTrotzdem` answers true. A failed save of the position says "Preis konnte nicht
// eingetragen werden". Returns the price written.
struct Uebernahme {
    Decimal preis;
    bool positionEingetragen = false;
};
Uebernahme kalkUebernehmen(db::DataSession& session, qint64 artnid, const Decimal& preis,
                           const std::function<bool()>& fixTrotzdem, bool artikelGespeichert = true);

// "Als Default speichern": the first three surcharges' names, rates and modes of the session's
// buffered `kalkpara` row of the article as the global defaults "Aufschlag<i>",
// "NAufschlag<i>", "TAufschlag<i>".
bool zuschlaegeAlsDefault(db::DataSession& session, qint64 artnid);

}  // namespace mivo::articles::costing
