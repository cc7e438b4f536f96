#pragma once

#include "production/dayplan/Werkerlast.h"

#include <QDate>

namespace mivo::production::dayplan {

// The setting `planung`: "1" per person, "2" per machine.
enum class Lastsicht { Personen, Maschinen };

// The day's load of the position day plans as the grids of the day-plan entry show it (`summe`
// the first grid, `details(wer)` the second), the worker board's own: one rule for every load grid. With a
// plant (`werk` not 0) only orders filed in an order folder of that plant count.
Werkerlast tageslast(db::Database& db, const QDate& tag, Lastsicht sicht, qint64 werk);

// The day's load of every worker planned on an order (day plans per project): `auftragpos`
// holds the order number, `produkt` its subject.
Werkerlast projekttageslast(db::Database& db, const QDate& tag);

}  // namespace mivo::production::dayplan
