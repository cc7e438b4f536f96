#include "app/AddressForms.h"

namespace mivo::app {

void registerAddressForms() {
}

}  // namespace mivo::app
