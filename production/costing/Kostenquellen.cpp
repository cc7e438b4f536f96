#include "production/costing/Kostenquellen.h"

namespace mivo::production::costing {

void zielUndIstkosten(db::DataSession&, const Kalkulationsbasis&, nk::Summen&, std::vector<nk::Kostenzeile>&,
                      std::vector<nk::Kostenzeile>&) {}

}  // namespace mivo::production::costing
