/*
 * Fills the customer-related slots of the services that the sales document form calls, so that
 * form needs no direct knowledge of the address, folder and navigator dialogs. The set is fetched,
 * extended and stored back as a whole.
 */
#include "app/CustomerHeaderForms.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/forms/OrdnerForm.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "sales/documents/forms/KundenKopfteil.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/services/StartForm.h"

#include <QApplication>

namespace mivo::app {

void registerCustomerHeaderForms() {
    // Starting from the registered set instead of an empty one keeps the services that other
    // registrations have put there.
    sales::BelegformDienste dienste = sales::belegformDienste();
    sales::kundenwerteEintragen(dienste);
    dienste.shownotes = [](sales::SalesDocument& doc) { sales::forms::hinweiseZeigen(doc); };
    // Any address (type 1 without subtype): customers, suppliers and contacts alike.
    dienste.adressePicken = [](sales::SalesDocument&) -> qint64 {
        ui::LookupPickRequest request;
        request.ntype = 1;
        const std::optional<ui::LookupPick> pick = ui::navigatorPick(request, QStringLiteral("Adressauswahl"));
        // A cancelled pick and an id of zero or below both come back as 0, so the caller has one
        // value to test.
        return pick && pick->id > 0 ? pick->id : 0;
    };
    dienste.kundenOrdnerWaehlen = [](sales::SalesDocument&) -> std::optional<std::pair<QString, qint64>> {
        masters::OrdnerAufruf aufruf;
        aufruf.ntype = 1;
        aufruf.lordnerwahl = true;
        const masters::OrdnerErgebnis e = masters::ordner(aufruf, {}, QApplication::activeWindow());
        // A folder counts as chosen only if the dialog was not aborted and names a target other
        // than 0. The pair returned is the folder's key and its id.
        if (e.labort || e.nwohin == 0)
            return std::nullopt;
        return std::pair{e.ckey, e.nwohin};
    };
    // The address form sets akt_nid to the saved address.
    dienste.neueAdresseErfassen = [](sales::SalesDocument&, qint64 ordner) -> qint64 {
        // The current id is shared program state, so it is read only after the form call
        // succeeded. On failure 0 is returned, and an id left there by something else is not taken
        // for the new address.
        if (!nav::openEntryForm({QStringLiteral("adresse"), {0, ordner}, true, false}))
            return 0;
        return frame::appContext().nav.akt_nid;
    };
    sales::setBelegformDienste(std::move(dienste));
}

}  // namespace mivo::app
