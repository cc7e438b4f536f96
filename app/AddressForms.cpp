#include "app/AddressForms.h"

#include "masters/forms/KreditlimitFenster.h"

namespace mivo::app {

void registerAddressForms() {
    // The credit-limit check's busy pointer and window `limit`.
    static masters::WidgetLimitWindow limitWindow;
    masters::setLimitWindow(&limitWindow);
}

}  // namespace mivo::app
