#include "ui/main/lists/DetailRegistration.h"

#include "ui/main/lists/DetailArticle.h"
#include "ui/main/lists/DetailArticleDemand.h"
#include "ui/main/lists/DetailPurchase.h"
#include "ui/main/lists/DetailRefresh.h"

namespace mivo::lists {

void registerDetailServices() {
    // In dispatch order; the blocks keep their order numbers whatever the order of registering.
    registerDetailBlock(purchasePositionsBlock());
    registerDetailBlock(whereUsedBlock());
    registerDetailBlock(supplierPricesBlock());
    registerDetailBlock(articleDemandBlock());
    setDetailBuilder(refreshgrid2);
}

}  // namespace mivo::lists
