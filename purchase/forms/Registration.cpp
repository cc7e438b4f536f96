/*
 * Installs the callback that supplies text blocks for new purchase documents; the user is looked
 * up in the application context at each call, not once at registration.
 */
#include "purchase/forms/Registration.h"

#include "frame/core/AppContext.h"
#include "masters/properties/Textbausteine.h"
#include "purchase/BestellTexte.h"

namespace mivo::purchase::forms {

void registerPurchaseFormServices() {
    setBestellTextQuelle([](db::Database& database, int textart, const QString& flagge, qint64 sprache) {
        masters::properties::TextAnfrage a;
        a.art = textart;
        a.flagge = flagge;
        a.sprache = sprache;
        a.user = frame::appContext().user.nuserlogin;
        return masters::properties::gettext(database, a);
    });
}

}  // namespace mivo::purchase::forms
