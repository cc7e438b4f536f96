/*
 * Registers the page key `termine` with a factory that builds a new TerminePanel from the document
 * form's context and parent widget.
 */
#include "app/TerminePanels.h"

#include "sales/documents/forms/BelegPanels.h"
#include "sales/panels/forms/TerminePanel.h"

namespace mivo::app {

void registerTerminePanels() {
    sales::forms::registerBelegPanel(QStringLiteral("termine"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
        return new sales::panels::forms::TerminePanel(k, parent);
    });
}

}  // namespace mivo::app
