#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::statistics {

// One stock lot of the valuation: article number, lot receipt date, short text, stock, unit
// value, stock x unit value, the article's id.
struct Lagerlos {
    QString nr;
    QDate datum;
    QString name;
    db::Decimal bestand, einzelpreis, wert;
    qint64 artid = 0;
};

// One order position in work: "<order>/<position>", quantity, delivered, invoiced, material
// value and sales price per unit, the position's whole labour, the order's id.
struct TeilfertigerPosten {
    QString nr;
    db::Decimal menge, geliefert, berechnet, ekpreis, vkpreis, lohn;
    qint64 aufid = 0;
};

// The stock value and the work in progress as the open-items overview counts them: lots on
// existing stock places whose unit value is not 0 (not rounded), and positions with time bookings
// of every date, whether or not the order is marked to be left out of work in progress.
struct Bestandsbewertung {
    db::Decimal lager, teilfertig;
    std::vector<Lagerlos> lose;
    std::vector<TeilfertigerPosten> positionen;
};

// Filled by the key figures' valuation; empty, the overview counts both lines as 0 and says so.
using Bestandsbewerter = std::function<Bestandsbewertung(db::Database&)>;
Bestandsbewerter& offenePostenBestand();

inline constexpr const char kBestandNichtVerfuegbar[] = "Die Bewertung von Lagerbestand und teilfertigen Erzeugnissen ist nicht verfügbar.";

}  // namespace mivo::exchange::statistics
