/*
 * Registers the shipping page through the sales module's own function and adds the subsystem
 * `packzettel`. That handler needs an open tenant, fills a print context from the program and
 * passes it on with the document id.
 */
#include "app/VersandPanels.h"

#include "app/OutputServices.h"
#include "frame/core/AppContext.h"
#include "output/Programmkontext.h"
#include "sales/panels/forms/VersandPanel.h"
#include "sales/shipping/Packzettel.h"
#include "frame/nav/Subsystems.h"

namespace mivo::app {

void registerVersandPanels() {
    sales::forms::versandRegistrieren();
    // packzettel(id): the packing slip of the sales document, shown in the preview.
    nav::registerSubsystem(QStringLiteral("packzettel"), [](const QVariantMap& args, QVariantMap&) {
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        output::PrintContext druck;
        output::programmDruckkontext(druck);
        // A missing `id` argument is passed on as 0. The true returned afterwards says only that
        // the call was made.
        sales::packzettel::packzettel(*tenant, args.value(QStringLiteral("id")).toLongLong(), druck);
        return true;
    });
}

}  // namespace mivo::app
