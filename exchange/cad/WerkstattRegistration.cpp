#include "exchange/cad/Registration.h"

namespace mivo::exchange::cad {

// The WS-Cad parts lists and the DSTV-NC files have no hooks of their own: their forms are
// registered by the program.
void registerWerkstattServices() {}

}  // namespace mivo::exchange::cad
