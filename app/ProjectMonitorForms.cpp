#include "app/ProjectMonitorForms.h"

#include "frame/core/AppContext.h"
#include "frame/data/NumberRanges.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/ProjektMonitor.h"
#include "sales/documents/forms/SuchauftragForm.h"
#include "navigator/services/StartForm.h"

#include <QApplication>

namespace mivo::app {

void registerProjectMonitorForms() {
    sales::forms::registerBelegPanel(QStringLiteral("projectscreen"),
                                     [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
                                         return new sales::forms::ProjektMonitor(k, parent);
                                     });
    nav::registerEntryForm(QStringLiteral("suchauftrag"), [](const nav::EntryFormCall& call) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        const bool wahl = call.args.value(0).toBool();
        sales::forms::SuchauftragForm dialog(*tenant, wahl, QApplication::activeWindow());
        dialog.exec();
        return true;
    });
    frame::setProjektSuche([]() -> std::optional<frame::ProjektAuswahl> {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return std::nullopt;
        return sales::forms::projektWaehlen(*tenant);
    });
}

}  // namespace mivo::app
