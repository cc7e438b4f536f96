/*
 * Registers the page keys `texte` and `vertreter` of the sales document form. Each has its own
 * factory, which creates a new page on every call from the shared page context and the given
 * parent widget.
 */
#include "app/TextPanels.h"

#include "sales/documents/forms/BelegPanels.h"
#include "sales/panels/forms/BelegTexteSeite.h"
#include "sales/panels/forms/VertreterPanel.h"

namespace mivo::app {

void registerTextPanels() {
    sales::forms::registerBelegPanel(QStringLiteral("texte"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
        return new sales::panels::forms::BelegTexteSeite(k, parent);
    });
    sales::forms::registerBelegPanel(QStringLiteral("vertreter"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
        return new sales::panels::forms::VertreterPanel(k, parent);
    });
}

}  // namespace mivo::app
