#include "exchange/statistics/Registration.h"

namespace mivo::exchange::statistics {

// The hooks of the turnover charts and the key figures.
void registerFigureServices() {}

}  // namespace mivo::exchange::statistics
