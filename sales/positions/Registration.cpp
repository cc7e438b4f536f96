#include "sales/positions/Registration.h"

#include "sales/positions/Preisblock.h"
#include "sales/positions/Verkaufspreis.h"

namespace mivo::sales {

void registerPositionServices() { setVkPreisDienst(verkaufspreis); }

}  // namespace mivo::sales
