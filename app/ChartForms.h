#pragma once

namespace mivo::app {

// The statistics' chart and figure forms: `stats` (turnover chart), `stats2` (key figures, whose
// lists open in `uebersicht`) and `lq` (liquidity chart), all opened from the menu bar.
void registerChartForms();

}  // namespace mivo::app
