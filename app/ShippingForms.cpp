#include "app/ShippingForms.h"

#include "app/EntryFormSetup.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/forms/InputTransport.h"
#include "sales/shipping/forms/LieferbedingungenForm.h"
#include "sales/shipping/forms/VersandartForm.h"

#include <QApplication>

namespace mivo::app {

void registerShippingForms() {
    registerCatalogueForm<sales::forms::VersandartForm>(QStringLiteral("versandart"));                // versandart(id, nkat)
    registerCatalogueForm<sales::forms::LieferbedingungenForm>(QStringLiteral("lieferbedingungen"));  // lieferbedingungen(id, nkat)
    sales::BelegformDienste dienste = sales::belegformDienste();
    dienste.inputtransport = [](sales::SalesDocument&, const QString& plz, const QString& land) {
        return sales::forms::inputtransport(QApplication::activeWindow(), plz, land);
    };
    sales::setBelegformDienste(std::move(dienste));
}

}  // namespace mivo::app
