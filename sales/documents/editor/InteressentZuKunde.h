#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// The move of an order's prospect into the customers folder ("Interessent zu Kunde").
struct Kundenwechsel {
    bool faellig = false;  // the customer is filed as prospect and not yet as customer
    qint64 kunde = 0;
    qint64 interessenten = 0, kunden = 0;  // folders
    QString kundenKey;                     // the customers folder's key: its number range
};

// Reads only. The prospects folder is the address folder of kind 6, else the one named
// "Interessenten"; without the folders "Kunden" and "Lieferanten" the warning "Die Adresse kann
// nicht verschoben werden!" is shown and nothing is due.
Kundenwechsel kundenwechselPlanen(db::Database& database, qint64 kunde);

// Inside the caller's transaction: a customer number drawn finally from the customers range
// (again while a main address has it; an empty draw keeps the old number), the prospect filing
// replaced by a customer filing, the number written to the address. Rolled back with the
// caller, the range included.
void kundenwechselAusfuehren(db::DataSession& session, const Kundenwechsel& wechsel, const QDate& heute);

}  // namespace mivo::sales
