#include "exchange/cad/Registration.h"

namespace mivo::exchange::cad {

// The GAEB readers and the tender print.
void registerGaebServices() {}

}  // namespace mivo::exchange::cad
