#pragma once

#include "production/planning/PlanungDienste.h"

#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::production::capacity {

// `kapazitaet(nkw, njahr, nkgr)` (`curkapa`): one row per worker of a capacity group in the ISO
// week, all groups or only `gruppe`. A group's workers are its weekly assignments (`kapaman`)
// of that week, else its standing members (`persontätig`); persons who left do not count. Each
// machine of the group adds a row without person. `kapa` is the week's model hours (holidays
// give none), for a person scaled by his efficiency `per_nproz` where that is above 0; `fehl`
// the hours of booked absences, at most the model hours of each day, scaled the same way, so
// that `kapa` - `fehl` is never negative. A week the year lacks gives no rows.
std::vector<production::planning::Kapazitaetszeile> kapazitaet(db::Database& db, int kw, int jahr, qint64 gruppe = 0);

}  // namespace mivo::production::capacity
