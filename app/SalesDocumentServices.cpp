#include "app/SalesDocumentServices.h"

#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/forms/BaseSqlAussen.h"
#include "ui/base/LookupRegistry.h"

namespace mivo::app {

void registerSalesDocumentServices() {
    sales::BelegformDienste dienste = sales::belegformDienste();
    // A new document in a range whose number holds the customer's: the navigator over the
    // addresses (type 1, subtype 1); -1 when cancelled or no picker is there.
    dienste.adresseWaehlen = [](sales::SalesDocument&) -> qint64 {
        const ui::LookupPicker& picker = ui::lookupPicker();
        if (!picker)
            return -1;
        ui::LookupPickRequest request;
        request.ntype = 1;
        request.subtype = 1;
        const std::optional<ui::LookupPick> pick = picker(request);
        return pick && pick->id > 0 ? pick->id : -1;
    };
    dienste.aussenSql = [](db::DataSession& session) -> std::unique_ptr<sales::AussenSql> {
        return std::make_unique<sales::forms::BaseSqlAussen>(session);
    };
    sales::setBelegformDienste(std::move(dienste));
}

}  // namespace mivo::app
