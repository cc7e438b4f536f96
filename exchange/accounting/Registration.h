#pragma once

namespace mivo::exchange::accounting {

// Fills the hooks of the accounting interfaces for every caller.
void registerAccountingServices();

// The parts, each in its own file.
void registerLiquidityServices();   // the liquidity chart
void registerCommissionServices();  // the commission statement

}  // namespace mivo::exchange::accounting
