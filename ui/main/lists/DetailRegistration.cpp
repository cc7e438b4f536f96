#include "ui/main/lists/DetailRegistration.h"

#include "ui/main/lists/DetailPlanning.h"
#include "ui/main/lists/DetailPurchase.h"
#include "ui/main/lists/DetailRefresh.h"

namespace mivo::lists {

void registerDetailServices() {
    // In dispatch order; the blocks keep their order numbers whatever the order of registering.
    registerDetailBlock(purchasePositionsBlock());
    registerPlanningBlocks();
    setDetailBuilder(refreshgrid2);
}

}  // namespace mivo::lists
