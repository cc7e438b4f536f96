/*
 * Connects the stock posting of supplied-material notes to the reprint services, so that the
 * printing side can call it without knowing this module.
 */
#include "purchase/commands/Registration.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"
#include "purchase/commands/Beistellschein.h"
#include "stock/StockSettings.h"

namespace mivo::purchase::commands {

void registerPurchaseCommandServices() {
    sales::print::nachdruckdienste().buchbeistell = [](db::DataSession& session, qint64 besid) {
        // Built anew on each call, so that the posting uses the user and settings of that moment,
        // not those at registration.
        stock::StockContext context;
        context.database = &session.database();
        context.userId = int(frame::appContext().user.nuserlogin);
        context.settings = stock::readPostingSettings();
        QString fehler;
        // A refused posting is reported here; the caller only gets false.
        if (buchbeistell(session, context, besid, &fehler))
            return true;
        frame::basemsgbox(QStringLiteral("Die Lagerbuchung des Beistell-Lieferscheins ist fehlgeschlagen:\n%1").arg(fehler), frame::IconStop,
                          QStringLiteral("Lagerbuchung"));
        return false;
    };
}

}  // namespace mivo::purchase::commands
