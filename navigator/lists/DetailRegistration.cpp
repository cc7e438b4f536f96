/*
 * Fills the table of detail blocks and then hands refreshgrid2 and detailOnEmptyList over as the
 * pair behind the detail grid. Both walk detailBlocks() anew on each call, so a block takes part
 * once it is registered. Where several blocks match a list, refreshgrid2 runs the build of each
 * and keeps the first grid it gets, so the place of a block in the dispatch decides which grid is
 * seen.
 */
#include "navigator/lists/DetailRegistration.h"

#include "navigator/lists/DetailAbsence.h"
#include "navigator/lists/DetailAddress.h"
#include "navigator/lists/DetailArticle.h"
#include "navigator/lists/DetailArticleDemand.h"
#include "navigator/lists/DetailPartner.h"
#include "navigator/lists/DetailPlanning.h"
#include "navigator/lists/DetailProject.h"
#include "navigator/lists/DetailPurchase.h"
#include "navigator/lists/DetailRefresh.h"
#include "navigator/lists/DetailSales.h"
#include "navigator/lists/DetailStock.h"
#include "navigator/lists/DetailWorker.h"

namespace mivo::navigator::lists {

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
    // The first function builds the grid, the second tells whether a list without rows still has a
    // block that serves it.
    setDetailBuilder(refreshgrid2, detailOnEmptyList);
}

}  // namespace mivo::navigator::lists
