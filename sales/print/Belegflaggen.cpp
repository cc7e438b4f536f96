/*
 * Writes a map of column values to one `bestell` or `auftrag` row by one of two routes: the
 * session's open table cursor when it can be placed on the id, else an update by key. A failure on
 * either route is shown here and returned as false, so the caller need not report it again.
 */
#include "sales/print/Belegflaggen.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

namespace mivo::sales::print {

bool flaggenSchreiben(db::DataSession& session, const QString& table, qint64 id, const QVariantMap& werte, bool speichern) {
    const QString key = QString::fromUtf8(table == QLatin1String(fields::bestell::kTable) ? fields::bestell::bes_nid : fields::auftrag::auf_nid);
    try {
        db::Cursor* c = session.cursor(table);
        if (c && c->kind() == db::CursorKind::Table && c->locateById(id)) {
            for (auto it = werte.begin(); it != werte.end(); ++it)
                c->setValue(it.key(), db::fromVariant(it.value()));
            // Without `speichern` the values stay in the cursor row for a later commit. The update
            // further down has no such pending state and writes at once.
            if (!speichern)
                return true;
            const db::CommitResult r = session.commit(*c, db::CommitScope::CurrentRow);
            if (!r.ok) {
                frame::basemsgbox(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop);
                return false;
            }
            return true;
        }
        session.updateWhere(table, werte, QStringLiteral("\"%1\" = ?").arg(key), {id});
        return true;
    } catch (...) {
        frame::reportError(QString(), std::current_exception(), QStringLiteral("drucken"));
        return false;
    }
}

}  // namespace mivo::sales::print
