/*
 * Recalculates the post-costing of marked orders through a routine that another part of the
 * program registers at run time. The routine sits in one process-wide holder, which registration
 * replaces, the hook declaration probes and the batch calls. Each order is handled in its own
 * transaction, so a refusal or exception costs that order alone and the loop goes on.
 */
#include "navigator/entries/Nachkalk.h"

#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"
#include "frame/nav/Subsystems.h"

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {
// A function-local static is built on first use, so registering during static initialisation of
// another source file still finds a constructed holder.
PostCosting& postCosting() {
    static PostCosting routine;
    return routine;
}
}  // namespace

void registerPostCosting(PostCosting routine) { postCosting() = std::move(routine); }

namespace {
// The lambda looks at the holder when it is called, not when it is declared, so a routine
// registered later is seen.
const hooks::Declaration kHooks("navigator", {{"postCosting", [] { return static_cast<bool>(postCosting()); }}});
}  // namespace

bool nachkalk(db::Database& db, const std::vector<qint64>& markedOrders, int userId, const std::function<void(const QString&)>& wait) {
    if (markedOrders.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Einträge aus, bei denen die Nachkalkulation neu berechnet werden soll!"),
                          frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    if (!postCosting()) {
        frame::basemsgbox(nav::notAvailableText(QStringLiteral("nachkalk")), frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    namespace O = F::auftrag;
    // The {} slots take the schema names and %1 takes the engine's literal for false; the order id
    // stays a bound parameter.
    const QString exists = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", O::kTable, O::auf_nid).arg(db.falseLiteral());
    const int total = int(markedOrders.size());
    for (int i = 0; i < total; ++i) {
        const qint64 order = markedOrders[size_t(i)];
        if (wait)
            wait(QStringLiteral("Nachkalkulation %1 von %2 wird berechnet...").arg(i + 1).arg(total));
        try {
            // Declared inside the loop and before the session, so the session is destroyed first.
            // Both continue paths leave this scope without reaching commit.
            db::Transaction tx(db, db::Database::TxMode::Immediate);
            if (db.scalar(exists, {order}).toLongLong() == 0)
                continue;  // the order is gone
            db::DataSession s(db);
            frame::attachStandardHooks(s, userId);
            // An empty text means success; any other text is the reason to show, and the order is
            // not committed.
            if (const QString refused = postCosting()(s, order); !refused.isEmpty()) {
                frame::basemsgbox(refused, frame::IconExclamation, QStringLiteral("Nachkalkulation"));
                continue;
            }
            tx.commit();
        } catch (const std::exception& error) {
            frame::detailmsgbox(QStringLiteral("Die Nachkalkulation wurde nicht gespeichert."), frame::userErrorMessage(error), frame::IconStop,
                                QStringLiteral("Nachkalkulation"));
        }
    }
    // Set once the loop has run, even if each order was refused or failed, so true does not mean
    // that something was stored.
    frame::appContext().refresh.labfrageneu = true;
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

}  // namespace mivo::navigator
