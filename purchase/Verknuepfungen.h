#pragma once

#include "platform/db/Decimal.h"

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// Spreads a position's quantity over its links in stored order: each link gets the smaller of
// its share and what is left; the excess stays on the position alone.
std::vector<db::Decimal> anteileVerteilen(const std::vector<db::Decimal>& anteile, const db::Decimal& menge);

// Writes the spread of the position's delivered (`aub_nmenge2`) and invoiced (`aub_nueber`)
// quantities into its links through the session's pipeline; links already right are not written.
void verknuepfungenVerteilen(db::DataSession& session, qint64 bdtid);

}  // namespace mivo::purchase
