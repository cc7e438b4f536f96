#pragma once

#include "production/costing/NachkalkBasis.h"
#include "production/costing/NachkalkSaetze.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::production::costing {

// The target times: `cursoll1` per position and work step from the set times of its costing
// article (else its master article), the rows of the time list without target time of their own
// filled from it, and with the set times of the order bills of material `nsollzeit` and
// `nsolllohn`.
std::vector<nk::Sollzeile> sollzeiten(db::DataSession& session, const Kalkulationsbasis& basis, const Satzquellen& quellen,
                                      std::vector<nk::Zeitzeile>& zeitliste, nk::Summen& summen);

}  // namespace mivo::production::costing
