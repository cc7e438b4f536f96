#pragma once

#include "platform/db/Decimal.h"

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::projectcalc {

using db::Decimal;

// What the project's value reads of one calculation.
struct Kalkulationsstand {
    qint64 id = 0;
    int revision = 0;
    bool storno = false;      // adt_lstorno: a calculation of a revision that is not current
    bool alternativ = false;  // adt_laktiv: not counted in the value
    Decimal vk, menge, te, tr;
};

struct Projektwert {
    Decimal wert, zeit;
    int revision = 0;  // the revision counted
};

// The calculations of the project as stored.
std::vector<Kalkulationsstand> kalkulationsstaende(db::Database& database, qint64 aufid);

// The project's value (Σ round(vk × quantity, 2)) and time (Σ round(te × quantity + tr, 2)) over
// the calculations of its current revision that are not alternatives. The current revision is
// the highest one holding a calculation that is not cancelled; when every one is cancelled, the
// highest one. Earlier revisions are versions of the same work and count nowhere.
Projektwert projektwert(const std::vector<Kalkulationsstand>& kalkulationen);

// The project's current revision by that rule (0 without calculations).
int aktuelleRevision(db::Database& database, qint64 aufid);

}  // namespace mivo::sales::projectcalc
