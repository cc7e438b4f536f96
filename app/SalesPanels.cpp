#include "app/SalesPanels.h"

#include "sales/documents/forms/BelegPanels.h"
#include "sales/panels/forms/BelegTexteSeite.h"
#include "sales/panels/forms/GaebinfoPanel.h"
#include "sales/panels/forms/VertreterPanel.h"

namespace mivo::app {

void registerSalesPanels() {
    sales::forms::registerBelegPanel(QStringLiteral("texte"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
        return new sales::panels::forms::BelegTexteSeite(k, parent);
    });
    sales::forms::registerBelegPanel(QStringLiteral("vertreter"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
        return new sales::panels::forms::VertreterPanel(k, parent);
    });
    sales::forms::registerBelegPanel(QStringLiteral("gaebinfo"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
        return new sales::panels::forms::GaebinfoPanel(k, parent);
    });
}

}  // namespace mivo::app
