/*
 * Runs the three partial registrations one after another, so callers need one call.
 */
#include "exchange/statistics/Registration.h"

namespace mivo::exchange::statistics {

void registerStatisticsServices() {
    registerTurnoverServices();
    registerFigureServices();
    registerOpenItemServices();
}

}  // namespace mivo::exchange::statistics
