#include "app/ProgramRegistration.h"

#include "app/AbschlagPanels.h"
#include "app/AddressForms.h"
#include "app/AddressSearchForms.h"
#include "app/VacationForms.h"
#include "app/AktivitaetenPages.h"
#include "app/ArticleForms.h"
#include "app/ArticlePageForms.h"
#include "app/ArticlePriceForms.h"
#include "app/ArticleSearchServices.h"
#include "app/BestellungenPanels.h"
#include "app/BomForms.h"
#include "app/CatalogueForms.h"
#include "app/CostingForms.h"
#include "app/CostingRunForms.h"
#include "app/LaserForms.h"
#include "app/MachineLinkForms.h"
#include "app/WorkplaceForms.h"
#include "app/MassenForms.h"
#include "app/CustomerHeaderForms.h"
#include "app/DocumentCommandForms.h"
#include "app/DunningCommands.h"
#include "app/FirstUser.h"
#include "app/FolderPropertyForms.h"
#include "app/FrameCommands.h"
#include "app/FollowupPickerForms.h"
#include "app/KonditionenPanels.h"
#include "app/ListBuilderService.h"
#include "app/NavigatorSubsystems.h"
#include "app/OpenOrderForms.h"
#include "app/LeasingForms.h"
#include "app/OutsideDataForms.h"
#include "app/OutputServices.h"
#include "app/PayrollForms.h"
#include "app/ProjectTimeForms.h"
#include "app/PaymentForms.h"
#include "app/PaymentTermForms.h"
#include "app/PositionCommandForms.h"
#include "app/PositionDataForms.h"
#include "app/PositionForms.h"
#include "app/PositionGroupForms.h"
#include "app/PositionToolForms.h"
#include "app/PostCostingForms.h"
#include "app/PrintDefinitionForms.h"
#include "app/PrintForms.h"
#include "app/PriceForms.h"
#include "app/ProjectMonitorForms.h"
#include "app/QuickEntryForms.h"
#include "app/ReceivablesListForms.h"
#include "app/SalesDocumentForms.h"
#include "app/SalesPanels.h"
#include "app/DemoTenant.h"
#include "app/SchemaUpdateService.h"
#include "app/SettingsForms.h"
#include "app/SyseinstSeitenForms.h"
#include "app/ShippingForms.h"
#include "app/StartModeHandlers.h"
#include "app/StuecklistenForms.h"
#include "app/PositionskalkForms.h"
#include "app/StuecklistenBaumForms.h"
#include "app/TakeOverForms.h"
#include "app/TerminePanels.h"
#include "app/TimeForms.h"
#include "app/BookingForms.h"
#include "app/TimeAccountForms.h"
#include "app/TimeListForms.h"
#include "app/TimeImportForms.h"
#include "time/absences/Fehlzeitbuchung.h"
#include "time/accounts/Kontobausteine.h"
#include "app/AbsenceForms.h"
#include "app/PersonForms.h"
#include "app/VersandPanels.h"
#include "app/PurchaseForms.h"
#include "app/PurchasePositionForms.h"
#include "app/SupplierPaymentForms.h"
#include "app/PurchaseFromSalesForms.h"
#include "app/ProjectCalcForms.h"
#include "app/QuotaForms.h"
#include "app/LeasingRateForms.h"
#include "app/GoodsReceiptForms.h"
#include "app/InvoiceCheckForms.h"
#include "app/ProductionMasterForms.h"
#include "app/PurchaseCommandForms.h"
#include "app/OpenItemForms.h"
#include "app/BankForms.h"
#include "app/TransferForms.h"
#include "purchase/commands/Registration.h"
#include "masters/exchange/Registration.h"
#include "app/PurchaseTakeoverForms.h"
#include "app/PurchaseListForms.h"
#include "app/CalculationForms.h"
#include "app/CapacityForms.h"
#include "production/calc/Registration.h"
#include "app/ProductionOrderForms.h"
#include "articles/bom/Registration.h"
#include "articles/costing/Registration.h"
#include "articles/laser/Registration.h"
#include "sales/subpos/StuecklisteUnterpositionen.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "frame/procs/Registration.h"
#include "masters/Registration.h"
#include "masters/catalogues/Registration.h"
#include "output/Registration.h"
#include "purchase/Registration.h"
#include "purchase/materials/Registration.h"
#include "purchase/invoices/Registration.h"
#include "purchase/bomlists/Registration.h"
#include "app/MaterialForms.h"
#include "app/PlanningForms.h"
#include "app/WeekPlanningForms.h"
#include "app/DayPlanForms.h"
#include "app/WorkerBoardForms.h"
#include "app/FollowupForms.h"
#include "app/WorkingDayForms.h"
#include "production/weekplan/Registration.h"
#include "app/IncomingInvoiceForms.h"
#include "app/StockPostingForms.h"
#include "app/OrderBomForms.h"
#include "app/StockLevelForms.h"
#include "app/StockInventoryForms.h"
#include "app/OrderBomOutputForms.h"
#include "purchase/bomoutputs/Registration.h"
#include "app/OrderBomListForms.h"
#include "app/ProductionListForms.h"
#include "production/capacity/Registration.h"
#include "office/Registration.h"
#include "office/archive/Registration.h"
#include "office/mail/Registration.h"
#include "app/MailServices.h"
#include "app/CalendarExportServices.h"
#include "app/Email3Forms.h"
#include "app/OfficeDocumentForms.h"
#include "app/SerbriefForms.h"
#include "app/ExportForms.h"
#include "app/ArchiveForms.h"
#include "app/XmlExchangeForms.h"
#include "app/OfficeTemplateCommands.h"
#include "office/mail/kalender/Registration.h"
#include "exchange/cad/Registration.h"
#include "exchange/statistics/Registration.h"
#include "exchange/accounting/Registration.h"
#include "app/CadForms.h"
#include "app/TaskForms.h"
#include "app/ProjectForms.h"
#include "app/StatisticsForms.h"
#include "app/DatevForms.h"
#include "app/KhkForms.h"
#include "app/KhkImportForms.h"
#include "app/ChartForms.h"
#include "sales/receivables/Registration.h"
#include "schema/FieldCaptions.h"
#include "schema/NewTenant.h"
#include "sales/print/Registration.h"
#include "sales/documents/Registration.h"
#include "sales/outside/Registration.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/Registration.h"
#include "schema/Registry.h"
#include "stock/Registration.h"
#include "articles/Registration.h"
#include "time/Registration.h"
#include "navigator/ToolbarMembers.h"
#include "navigator/views/forms/ListView.h"
#include "navigator/entries/Registration.h"
#include "navigator/services/Registration.h"
#include "navigator/lists/DetailRegistration.h"

namespace mivo::app {

void registerProgram() {
    frame::setTenantDatabaseCreator([](db::Database& db) {
        schema::createTenantSchema(db);
        addFirstAdministrator(db);
        grunddatenAnlegen(db);
    });
    frame::setTenantCatalog(&schema::Registry::instance());
    schema::installFieldCaptions();
    // The libraries' own services, lower layers first.
    frame::registerFrameServices();
    masters::registerMastersServices();
    articles::registerArticleServices();
    articles::bom::registerBomServices();
    articles::costing::registerCostingServices();
    articles::laser::registerLaserServices();
    stock::registerStockServices();
    sales::registerDocumentServices();
    sales::registerPositionServices();
    sales::registerPositionEditorServices();
    sales::registerReceivablesServices();
    sales::outside::registerOutsideServices();
    time::registerTimeServices();
    output::registerOutputServices();
    sales::print::registerPrintServices();
    purchase::registerPurchaseServices();
    purchase::materials::registerMaterialServices();
    purchase::invoices::registerIncomingInvoiceServices();
    purchase::bomoutputs::registerBomOutputServices();
    purchase::bomlists::registerBomListServices();
    masters::catalogues::registerCatalogueServices();
    navigator::registerNavigatorServices();
    navigator::registerToolbarMembers();
    navigator::views::registerListViews();
    navigator::lists::registerDetailServices();
    navigator::entries::registerEntryServices();
    production::weekplan::registerWeekPlanServices();
    production::calc::registerCalcServices();
    masters::exchange::registerExchangeServices();
    production::capacity::registerCapacityServices();
    office::registerOfficeServices();
    office::mail::registerMailServices();
    office::archive::registerArchiveServices();
    office::mail::kalender::registerKalenderServices();
    exchange::cad::registerCadServices();
    exchange::statistics::registerStatisticsServices();
    exchange::accounting::registerAccountingServices();
    // The attendance list's blocks, their sick days counted by the absence booking.
    time::accounts::registerTimeAccountServices(time::accounts::monatsbausteine(), &time::absences::absence);
    // Then the program's own forms and their wiring.
    registerSchemaUpdate();
    registerDemoTenant();
    registerFrameForms();
    registerStartModes();
    registerAddressForms();
    registerAddressSearchForms();
    registerArticleForms();
    registerArticlePageForms();
    registerBomForms();
    registerStuecklistenForms();
    registerPositionskalkForms();
    registerStuecklistenBaumForms();
    registerCostingForms();
    registerLaserForms();
    registerMachineLinkForms();
    registerWorkplaceForms();
    registerArticlePriceForms();
    registerPositionForms();
    registerSalesDocumentForms();
    registerPaymentForms();
    registerPositionGroupForms();
    registerPrintDefinitionForms();
    registerPaymentTermForms();
    registerTimeForms();
    registerBookingForms();
    registerTimeAccountForms();
    registerTimeListForms();
    registerAbsenceForms();
    registerVacationForms();
    registerPersonForms();
    registerReceivablesListForms();
    registerDunningCommands();
    registerOpenOrderForms();
    registerQuickEntryForms();
    registerPositionToolForms();
    registerPositionCommandForms();
    registerCustomerHeaderForms();
    registerPositionDataForms();
    registerTakeOverForms();
    registerFollowupPickerForms();
    registerDocumentCommandForms();
    registerArticleSearchForms();
    registerOutputServices();
    registerCadForms();  // after the viewer's actions, to which it adds the tender print
    registerStatisticsForms();
    registerDatevForms();
    registerKhkForms();
    registerKhkImportForms();
    registerChartForms();
    registerOpenItemForms();
    registerBankForms();
    registerTransferForms();
    registerPrintForms();
    registerShippingForms();
    registerKonditionenPanels();
    registerSalesPanels();
    registerAbschlagPanels();
    registerVersandPanels();
    registerProjectMonitorForms();
    registerTerminePanels();
    registerAktivitaetenPages();
    registerBestellungenPanels();
    registerFolderPropertyForms();
    registerNavigatorSubsystems();
    registerCatalogueForms();
    sales::useForArticleCopy();
    registerListBuilder();
    registerSettingsForms();
    registerSyseinstSeiten();
    registerPriceForms();
    registerOutsideDataForms();
    registerPurchaseForms();
    registerPurchasePositionForms();
    registerSupplierPaymentForms();
    registerMaterialForms();
    registerProjectCalcForms();
    registerPostCostingForms();
    registerPlanningForms();
    registerWeekPlanningForms();
    registerDayPlanForms();
    registerWorkingDayForms();
    registerIncomingInvoiceForms();
    registerQuotaForms();
    registerLeasingRateForms();
    registerStockPostingForms();
    registerLeasingForms();
    registerGoodsReceiptForms();
    registerOrderBomForms();
    registerOrderBomListForms();
    registerPurchaseFromSalesForms();
    registerProductionMasterForms();
    registerStockLevelForms();
    registerStockInventoryForms();
    purchase::commands::registerPurchaseCommandServices();
    registerPurchaseCommandForms();
    registerOrderBomOutputForms();
    registerPurchaseTakeoverForms();
    registerPurchaseListForms();
    registerInvoiceCheckForms();
    registerCalculationForms();
    registerCostingRunForms();
    registerProductionOrderForms();
    registerProductionListForms();
    registerMassenForms();
    registerPayrollForms();
    registerProjectTimeForms();
    registerCapacityForms();
    registerWorkerBoardForms();
    registerTaskForms();
    registerProjectForms();
    registerFollowupForms();
    registerTimeImportForms();
    registerMailForms();
    registerCalendarExportServices();
    registerEmail3Forms();
    registerSerienversandForms();
    registerOfficeDocumentForms();
    registerSerbriefForms();
    registerExportForms();
    registerArchiveForms();
    registerXmlExchangeForms();
    registerOfficeTemplateCommands();
}

}  // namespace mivo::app
