#include "exchange/statistics/Registration.h"

namespace mivo::exchange::statistics {

// The hooks of the open-items overview.
void registerOpenItemServices() {}

}  // namespace mivo::exchange::statistics
