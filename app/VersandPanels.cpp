#include "app/VersandPanels.h"

#include "sales/panels/forms/VersandPanel.h"

namespace mivo::app {

void registerVersandPanels() { sales::forms::versandRegistrieren(); }

}  // namespace mivo::app
