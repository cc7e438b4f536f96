#pragma once

namespace mivo::exchange::statistics {

// Fills the hooks of the statistics (the turnover query for its callers) for every caller.
void registerStatisticsServices();

// The parts, each in its own file.
void registerTurnoverServices();   // the turnover query, monthly table, turnover list
void registerFigureServices();     // charts and key figures
void registerOpenItemServices();   // the open-items overview

}  // namespace mivo::exchange::statistics
