#include "ui/main/lists/DetailRegistration.h"

#include "ui/main/lists/DetailArticle.h"
#include "ui/main/lists/DetailArticleDemand.h"
#include "ui/main/lists/DetailPlanning.h"
#include "ui/main/lists/DetailPurchase.h"
#include "ui/main/lists/DetailRefresh.h"
#include "ui/main/lists/DetailSales.h"
#include "ui/main/lists/DetailStock.h"

namespace mivo::lists {

void registerDetailServices() {
    // In dispatch order; the blocks keep their order numbers whatever the order of registering.
    registerDetailBlock(forgetPositionChecksBlock());
    registerDetailBlock(salesPositionsBlock());
    registerDetailBlock(purchasePositionsBlock());
    registerDetailBlock(whereUsedBlock());
    registerDetailBlock(supplierPricesBlock());
    registerDetailBlock(articleDemandBlock());
    registerDetailBlock(productionMovementsBlock());
    registerDetailBlock(stockPlaceBlock());
    registerDetailBlock(orderBomBlock());
    registerPlanningBlocks();
    setDetailBuilder(refreshgrid2);
}

}  // namespace mivo::lists
