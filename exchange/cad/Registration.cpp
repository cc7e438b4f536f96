/*
 * Runs the three registration functions in turn, so callers need one call.
 */
#include "exchange/cad/Registration.h"

namespace mivo::exchange::cad {

void registerCadServices() {
    registerGaebServices();
    registerWerkstattServices();
    registerLogikalServices();
}

}  // namespace mivo::exchange::cad
