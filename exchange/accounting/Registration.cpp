#include "exchange/accounting/Registration.h"

namespace mivo::exchange::accounting {

void registerAccountingServices() {
    registerLiquidityServices();
    registerCommissionServices();
}

}  // namespace mivo::exchange::accounting
