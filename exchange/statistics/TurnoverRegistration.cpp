#include "exchange/statistics/Registration.h"

namespace mivo::exchange::statistics {

// The hooks of the turnover query, the monthly turnover table and the turnover list.
void registerTurnoverServices() {}

}  // namespace mivo::exchange::statistics
