/*
 * Connects the planning module to its callers by registering two page factories for the sales
 * document form and filling two entries of the planning service table. Nothing is shown at
 * registration: pages are built when a factory is called, dialogs when a service is called.
 */
#include "app/PlanningForms.h"

#include "frame/forms/LoeschenDialogs.h"
#include "platform/db/Cursor.h"
#include "sales/documents/forms/BelegPanels.h"
#include "production/planning/PlanungDienste.h"
#include "production/planning/forms/FeinplanungPanel.h"
#include "production/planning/forms/GrobplanungPanel.h"
#include "production/planning/forms/VerteilenDialog.h"

namespace mivo::app {

void registerPlanningForms() {
    namespace pf = production::planning::forms;
    sales::forms::registerBelegPanel(QStringLiteral("feinplanung"),
                                     [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
                                         // The page gets the parent widget and is returned as a
                                         // plain pointer, so Qt's parent ownership is what deletes
                                         // it.
                                         return new pf::FeinplanungPanel(k, parent);
                                     });
    sales::forms::registerBelegPanel(QStringLiteral("grobplanung"),
                                     [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
                                         return new pf::GrobplanungPanel(k, parent);
                                     });
    // Works on a copy of the current table and hands the whole of it back below, so entries set
    // elsewhere before this call are kept.
    production::planning::PlanungDienste d = production::planning::planungDienste();
    d.konfliktliste = [](db::Cursor& fehler) {
        frame::FehlermeldungenDialog dialog(fehler, QStringLiteral("Fehlermeldungen"));
        // Closing or cancelling the list counts as false; only an explicit acceptance lets the
        // caller see true.
        return dialog.exec() == QDialog::Accepted;
    };
    d.verteilen = [](QDate& liefertermin, int& wochen, db::Cursor& gruppen) { return pf::verteilen(liefertermin, wochen, gruppen); };
    production::planning::setPlanungDienste(std::move(d));
}

}  // namespace mivo::app
