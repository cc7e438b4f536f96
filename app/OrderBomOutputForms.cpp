#include "app/OrderBomOutputForms.h"

#include "purchase/bomoutputs/forms/Stuecklistenausgaben.h"

namespace mivo::app {

void registerOrderBomOutputForms() { purchase::bomoutputs::registerStuecklistenausgaben(); }

}  // namespace mivo::app
