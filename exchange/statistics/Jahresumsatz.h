#pragma once

#include "platform/db/Decimal.h"

#include <QDate>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::statistics {

// The net turnover of one customer in one calendar year, as the turnover query counts it:
// invoices (less the down-payment invoices already billed on them) minus credit notes, by
// document date; cancelled documents, scrap credits, work in progress and payments left out.
db::Decimal jahresumsatz(db::DataSession& session, qint64 adresse, int jahr, const QDate& heute);

// `getjahresumsatz` of the yearly run: writes the current row of the buffered address cursor's
// "Umsatz aktuelles Jahr" and "Umsatz letztes Jahr" (the year of `heute` and the one before);
// the caller saves the row.
void jahresumsatzSchreiben(db::Cursor& adresse, const QDate& heute);

}  // namespace mivo::exchange::statistics
