#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QVariant>

namespace mivo::db {

// A numeric column as the engine hands it back: exact text from PostgreSQL's numeric, a REAL
// from SQLite (as it reads with 15 significant digits) or an integer; 0 for anything else.
Decimal storedDecimal(const QVariant& v);
// A logical column: a bool from PostgreSQL, an integer on SQLite, or the text "t"/"true"/"1".
bool storedBool(const QVariant& v);
// A date column: a QDate from PostgreSQL or ISO text from SQLite; the empty date (year 1) and
// anything unreadable give an invalid date.
QDate storedDate(const QVariant& v);

}  // namespace mivo::db
