#include "articles/prices/Speicherlauf.h"

#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

#include <optional>

namespace mivo::articles::prices {

PreisLauf speicherlauf(db::Database& db, bool serverzeit, const std::function<int(db::DataSession&)>& aendern) {
    PreisLauf ergebnis;
    try {
        db::DataSession session(db);
        frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
        std::optional<db::DataSession::ServerTimeScope> zeit;
        if (serverzeit)
            zeit.emplace(session);
        const int angepasst = aendern(session);
        const db::CommitResult result = session.commitAll();
        if (!result.ok) {
            ergebnis.fehler = result.conflicts.empty() ? result.error : result.conflictText();
            return ergebnis;
        }
        ergebnis.ok = true;
        ergebnis.angepasst = angepasst;
    } catch (const std::exception& e) {
        ergebnis.fehler = frame::userErrorMessage(e);
    }
    return ergebnis;
}

}  // namespace mivo::articles::prices
