#include "exchange/accounting/Registration.h"

namespace mivo::exchange::accounting {

// The hooks of the liquidity chart.
void registerLiquidityServices() {}

}  // namespace mivo::exchange::accounting
