#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <QDate>
#include <QVariant>
#include <array>

namespace mivo::exchange::statistics {

// One figure per year offset (0 the chosen year, 1 the year before, ... 5) and month (0..11).
using Monatswerte = std::array<std::array<db::Decimal, 12>, 6>;
inline constexpr int kMaxJahre = 5;

// The groupings of a chart: month, quarter, year, entered period (shown as one category).
enum class Zeitraum { Monat = 1, Quartal = 2, Jahr = 3, Eingabe = 4 };

// The category labels of the grouping: the twelve German month names, "<n>.Quartal", or one
// blank for the year and the entered period.
QStringList kategorien(Zeitraum zeitraum);
// The figure of category `kategorie` of the grouping: its month, the sum of its three months or
// of all twelve.
db::Decimal kategorieWert(const Monatswerte& werte, Zeitraum zeitraum, int offset, int kategorie);
// A typed years value outside 1 to 5 becomes 1.
int jahreWert(int eingabe);

// a + b; an overflow keeps a (the figures are far inside the range).
db::Decimal plus(const db::Decimal& a, const db::Decimal& b);
// A stored date; invalid for NULL and for the engine's empty date (1 January of year 1).
QDate datumWert(const QVariant& v);

}  // namespace mivo::exchange::statistics
