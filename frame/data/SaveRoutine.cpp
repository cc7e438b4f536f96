/*
 * Turns the caller's SaveContext into commit options, commits one cursor through the session and
 * reports a failure by result and message box.
 */
#include "frame/data/SaveRoutine.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"

namespace mivo::frame {

bool mivo_tblupdate(db::DataSession& session, const QString& alias, bool allRows, bool force,
                    const SaveContext& context, db::CommitResult* result) {
    // Overwriting others' changes is the user's explicit choice only (context), never the
    // routine's retry path.
    (void)force;
    db::CommitResult local;
    db::CommitResult& out = result ? *result : local;
    // A result object used before is emptied, so no error or conflict of an earlier save remains
    // in it.
    out = db::CommitResult{};
    db::Cursor* cursor = session.cursor(alias);
    if (!cursor) {
        // This failure is only returned; no message box appears, even with showMessages.
        out.ok = false;
        out.error = QStringLiteral("Der Arbeitsbereich %1 ist nicht geöffnet.").arg(alias);
        return false;
    }
    db::CommitOptions options;
    options.overwrite = context.overwriteConfirmed;
    options.userId = context.userId;
    options.changedReally = context.changedReally;
    const int position = cursor->position();
    out = session.commit(*cursor, allRows ? db::CommitScope::AllRows : db::CommitScope::CurrentRow, options);
    // Done after a failed commit too, before the message is shown.
    cursor->go(position);
    if (!out.ok && context.showMessages)
        basemsgbox(out.error + QLatin1Char(' ') + alias, IconStop, QStringLiteral("Datensatz wurde nicht gespeichert"));
    return out.ok;
}

}  // namespace mivo::frame
