#include "exchange/cad/Registration.h"

namespace mivo::exchange::cad {

void registerCadServices() {
    registerGaebServices();
    registerWerkstattServices();
}

}  // namespace mivo::exchange::cad
