/*
 * Deletes the capture lines whose invoice key is -1, after a confirmation, and reports the number
 * or the error. The deletion itself asks nothing and passes failures on as exceptions; the dialog
 * function around it turns them into a message.
 */
#include "purchase/materials/Mankalk.h"

#include "frame/data/StandardHooks.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/text/Anzahl.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::purchase::materials {

namespace M = mivo::fields::materf;

// Begins its own transaction. On an exception it rolls back and rethrows, so the caller still
// learns the cause.
int manuelleIstwerteLoeschen(db::Database& db) {
    db::DataSession session(db);
    frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
    db.begin();
    try {
        const int n = session.deleteWhere(QString::fromUtf8(M::kTable), db::sqlText(u"{} = -1", M::maf_nergid));
        db.commit();
        return n;
    } catch (...) {
        db.rollback();
        throw;
    }
}

// False means either declined or failed; true also covers a run that found nothing to delete.
bool mankalk(db::Database& db) {
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Löschen")) != frame::ResultYes)
        return false;
    try {
        const int n = manuelleIstwerteLoeschen(db);
        frame::basemsgbox(frame::eintraege(n) + QStringLiteral(" gelöscht"), frame::IconInformation, {}, 3);
        return true;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Löschen"));
        return false;
    }
}

}  // namespace mivo::purchase::materials
