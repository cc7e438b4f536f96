#include "sales/positions/editor/Speicherlauf.h"

#include "articles/KalkDienste.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

namespace mivo::sales {

void alleSchreiben(db::DataSession& session, const Speichertexte& texte) {
    const db::CommitResult result = session.commitAll();
    if (result)
        return;
    if (result.conflicts.empty())
        throw Speicherabbruch{texte.fehler, frame::IconStop, texte.titel, result.error};
    throw Speicherabbruch{texte.konflikt, frame::IconStop, texte.titel, result.conflictText()};
}

bool inEinerTransaktion(db::Database& database, const Speichertexte& texte, const std::function<void()>& schritte) {
    database.begin(db::Database::TxMode::Immediate);
    try {
        schritte();
        database.commit();
        return true;
    } catch (const Speicherabbruch& a) {
        database.rollback();
        if (a.detail.isEmpty())
            frame::basemsgbox(a.text, a.typ, a.titel);
        else
            frame::detailmsgbox(a.text, a.detail, a.typ, a.titel);
    } catch (const articles::DienstFehlt& e) {
        database.rollback();
        frame::basemsgbox(e.text(), frame::ButtonsOk | frame::IconExclamation, texte.dienstTitel);
    } catch (...) {
        if (database.inTransaction())
            database.rollback();
        frame::reportError(texte.fehler, std::current_exception(), texte.routine);
    }
    return false;
}

}  // namespace mivo::sales
