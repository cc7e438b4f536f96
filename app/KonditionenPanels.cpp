/*
 * Hands the whole registration to the sales module, adding nothing itself.
 */
#include "app/KonditionenPanels.h"

#include "sales/panels/forms/KonditionenPanel.h"

namespace mivo::app {

void registerKonditionenPanels() { sales::forms::konditionenRegistrieren(); }

}  // namespace mivo::app
