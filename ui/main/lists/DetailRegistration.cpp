#include "ui/main/lists/DetailRegistration.h"

#include "ui/main/lists/DetailAbsence.h"
#include "ui/main/lists/DetailAddress.h"
#include "ui/main/lists/DetailArticle.h"
#include "ui/main/lists/DetailArticleDemand.h"
#include "ui/main/lists/DetailPartner.h"
#include "ui/main/lists/DetailPlanning.h"
#include "ui/main/lists/DetailProject.h"
#include "ui/main/lists/DetailPurchase.h"
#include "ui/main/lists/DetailRefresh.h"
#include "ui/main/lists/DetailSales.h"
#include "ui/main/lists/DetailStock.h"
#include "ui/main/lists/DetailWorker.h"

namespace mivo::lists {

void registerDetailServices() {
    // In dispatch order; the blocks keep their order numbers whatever the order of registering.
    registerDetailBlock(forgetPositionChecksBlock());
    registerDetailBlock(salesPositionsBlock());
    registerDetailBlock(purchasePositionsBlock());
    registerDetailBlock(whereUsedBlock());
    registerDetailBlock(supplierPricesBlock());
    registerDetailBlock(articleDemandBlock());
    registerDetailBlock(workerChoiceBlock());
    registerDetailBlock(purchaseOrdersOfYearBlock());
    registerDetailBlock(articleSalesDocumentsBlock());
    registerDetailBlock(supplierPurchasesBlock());
    registerDetailBlock(incomingInvoicesBlock());
    registerDetailBlock(customerTurnoverBlock());
    registerDetailBlock(customerMonthTurnoverBlock());
    registerDetailBlock(addressPositionsBlock());
    registerDetailBlock(paymentInvoicesBlock());
    registerDetailBlock(costLinesBlock());
    registerDetailBlock(addressPagesBlock());
    registerDetailBlock(stocktakingLinesBlock());
    registerDetailBlock(projectPagesBlock());
    registerDetailBlock(workingDayUserBlock());
    registerDetailBlock(absenceCalendarBlock());
    registerDetailBlock(productionMovementsBlock());
    registerDetailBlock(stockPlaceBlock());
    registerDetailBlock(orderBomBlock());
    registerPlanningBlocks();
    setDetailBuilder(refreshgrid2, detailOnEmptyList);
}

}  // namespace mivo::lists
