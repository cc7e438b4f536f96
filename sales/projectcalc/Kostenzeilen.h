#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::projectcalc {

using db::Decimal;

// One captured cost line (`materf`) as the calculation takes it over.
struct Kostenzeile {
    qint64 id = 0, artikel = 0, lieferant = 0, einheit = 0, einheit2 = 0, kostenart = 0;
    QString bezeichnung, notiz;
    Decimal menge, breit, hoch, preis, ek, fracht;
};

// The cost lines of a document (project) in capture order.
std::vector<Kostenzeile> kostenzeilenDesBelegs(db::Database& database, qint64 aufid);
// One cost line by its id; nullopt when there is none.
std::optional<Kostenzeile> kostenzeile(db::Database& database, qint64 mafid);

}  // namespace mivo::sales::projectcalc
