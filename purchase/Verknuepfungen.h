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

// `bestell_aufteilen(id, flag, lnosave)`: brings the shares `aub_nmenge` of the position's links
// in line with its quantity (from the session's `bestelldetails` cursor when it holds the
// position): in stored order each keeps the smaller of its share and what is left, so a smaller
// quantity shortens the last links first; a larger one leaves the excess on the position. The
// links are changed in the session's `auftragbestell` cursor (opened when missing) and saved
// unless `lnosave`. Returns false when the save failed.
bool bestellAufteilen(db::DataSession& session, qint64 bdtid, bool lnosave = false);

}  // namespace mivo::purchase
