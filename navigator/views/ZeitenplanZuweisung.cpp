/*
 * Turns a tick or untick of a person into the state of one day-plan row. `zuweisen` checks the
 * ids, settles which row to use (the given one, a parked one or a new one), writes both ids with
 * one shared sign and commits once. Failures come back as text in `fehler`, with `planzeile` left
 * at 0.
 */
#include "navigator/views/ZeitenplanZuweisung.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::navigator::views {

namespace T = mivo::fields::tagplan;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

Zuweisungsergebnis zuweisen(db::Database& db, const Zuweisung& z, int userId) {
    Zuweisungsergebnis out;
    if (z.position <= 0 || z.person <= 0) {
        out.fehler = QStringLiteral("Keine Position oder kein Mitarbeiter gewählt; es wurde nichts zugewiesen.");
        return out;
    }
    try {
        db::DataSession session(db);
        frame::attachStandardHooks(session, userId);
        qint64 id = z.planzeile;
        if (id == 0) {
            // A parked row carries both ids negated: for position 12 and person 5 this looks for
            // -12 and -5. MIN settles on one row if several are parked, and yields null if none
            // is, which becomes id 0 below.
            const QVariant geparkt =
                db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND {} = ? AND row_deleted = %1", T::tag_nid, T::kTable,
                                      T::tag_nadtid, T::tag_nperid1)
                              .arg(db.falseLiteral()),
                          {-z.position, -z.person});
            id = geparkt.isNull() ? 0 : geparkt.toLongLong();
        }
        db::Cursor* plan = nullptr;
        if (id != 0) {
            plan = &session.openTable(n(T::kTable), {}, db::OpenSpec::byKey(n(T::tag_nid), id));
            if (!plan->first()) {
                out.fehler = QStringLiteral("nicht gefunden");
                return out;
            }
        } else {
            if (!z.angehakt)
                return out;  // nothing assigned, nothing to park
            // The new row exists only in the session until `commitAll`, so it is reached through
            // the session's cursor and not by opening the table by key.
            id = frame::neuer_datensatz(session, n(T::kTable), n(T::tag_nid));
            plan = session.cursor(n(T::kTable));
        }
        // Both ids get the same sign, so a later tick can find the pair again: 12 and 5 when
        // ticked, -12 and -5 when parked.
        const qint64 vorzeichen = z.angehakt ? 1 : -1;
        plan->setValue(n(T::tag_nperid1), db::Value(vorzeichen * z.person));
        plan->setValue(n(T::tag_nadtid), db::Value(vorzeichen * z.position));
        const db::CommitResult result = session.commitAll();
        if (!result.ok) {
            out.fehler = result.error;
            return out;
        }
        // Set only after the commit succeeded; callers can take a `planzeile` other than 0 as
        // written.
        out.planzeile = id;
    } catch (const std::exception& e) {
        out.fehler = QStringLiteral("Die Zuweisung konnte nicht gespeichert werden: %1").arg(QString::fromUtf8(e.what()));
    }
    return out;
}

}  // namespace mivo::navigator::views
