#include "production/costing/Projektmodus.h"

namespace mivo::production::costing {

void projektNachkalk(db::DataSession&, const nk::NachkalkAufruf&, nk::NachkalkErgebnis&) {}

}  // namespace mivo::production::costing
