#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::quotas {

// The bulk quota `quotierung`: every marked order is quoted as a whole for one month with one
// percentage.
struct Quotierung {
    db::Decimal proz;
    int monat = 0;
    int jahr = 0;
};

// The entry is checked before any order is touched: a percentage outside 0 to 100 ("Die Quote
// muss zwischen 0 und 100 % liegen") or a month outside 1 to 12 ("ungültiger Monat").
std::optional<QString> eingabeFehler(const Quotierung& q);

// Quotes the orders in their order; each refused one gets its own message and the run goes on:
// fully quoted ("Auftrag ist bereits vollständig quotiert"), above 100 % with the entry
// ("Quotierung übersteigt 100%"), quoted for that month already ("Auftrag <number> ist
// bereits für diesen Monat quotiert"). Each quota is committed when it is made; the run ends
// with "Es wurden <n> Aufträge quotiert". Returns the count, nullopt when the entry was refused.
std::optional<int> quotieren(db::DataSession& session, const std::vector<qint64>& auftraege, const Quotierung& q);

// The ticked order ids of the main list `curerg` (`auswahl`, `interne_id`) in list order.
std::vector<qint64> markierteAuftraege(const db::DataSession& session);

}  // namespace mivo::sales::quotas
