#pragma once

#include "production/costing/NachkalkBasis.h"
#include "production/costing/NachkalkSaetze.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

// The booked-time list `curplanung`: of the position when the call names one, else of the
// whole document with its day plans. Both take the same bookings: those of kinds 1 to 6 in the
// period that belong to no day record or to an existing one.
std::vector<nk::Zeitzeile> zeitliste(db::DataSession& session, const Kalkulationsbasis& basis, const Kostenbeleg& beleg,
                                     const Satzquellen& quellen);

// Keeps the rows the search text matches (taken literally).
void filtern(std::vector<nk::Zeitzeile>& zeilen, const nk::Suchfilter& filter);

// `nistzeit` (hours of the rows whose wage-type factor is at least 100) and `nistlohn`.
void zeitsummen(const std::vector<nk::Zeitzeile>& zeilen, nk::Summen& summen);

}  // namespace mivo::production::costing
