#pragma once

#include <QDate>
#include <QVariant>

namespace mivo::db {
class Database;
}

namespace mivo::production::planning {

double runden2(double wert);
// Minutes of a target time for a quantity: round(quantity × round(per piece × unit time, 2)
// + set-up, 2); unit and set-up time in minutes, the set-up counted once.
double sollminuten(double menge, double solMenge, double te, double tr);
// Minutes shown as hours, rounded to 2 decimals.
double stunden(double minuten);
// A date as the engine stores it, for a bound value.
QVariant datumWert(db::Database& db, const QDate& tag);

}  // namespace mivo::production::planning
