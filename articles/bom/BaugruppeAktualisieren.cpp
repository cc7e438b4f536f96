/*
 * Rebuilds the stored sub-lines of one article from the current bills of material of its
 * components. Inside one transaction it saves the session's buffers, deletes the old sub-lines and
 * their set times, lists the top-level lines and lets `unterstckl` copy beneath each. Errors
 * travel as exceptions to the end of the function, so that no step can fail unnoticed and still
 * reach the commit. The cursors are read again only after that commit, because they would
 * otherwise show the deleted lines.
 */
#include "articles/bom/BaugruppeAktualisieren.h"

#include "articles/Unterstueckliste.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <vector>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
struct ZeileWeg {};  // a top-level line vanished: the update rolls back whole

// Turns a failed commit into an exception, which leaves the caller's try block before its
// transaction is committed.
void werfenBei(const db::CommitResult& r) {
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
}

}  // namespace

bool baugruppenAktualisieren(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer) {
    db::Database& db = session.database();
    db::Cursor* l = session.cursor(puffer.stueckliste);
    db::Cursor* zeiten = session.cursor(n(sol::kTable));
    const QString lebend = QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral();
    try {
        db::Transaction tx(db);
        // What the buffers still hold goes first, so that their commit writes nothing stale later.
        if (l) {
            werfenBei(session.commit(*l));
        }
        if (zeiten && zeiten->hasPendingChanges())
            werfenBei(session.commit(*zeiten));
        // Only values above 0 mark a sub-line; top-level lines hold 0 or −1 and must survive,
        // since the query below starts from them.
        session.deleteWhere(n(stu::kTable), db::sqlText(u"{} > 0 AND {} = ?", stu::stu_nstuid2, stu::stu_nartid), {owner});
        if (db.tableExists(n(sol::kTable)))
            session.deleteWhere(n(sol::kTable), db::sqlText(u"{} > 0 AND {} = ?", sol::sol_nstuid2, sol::sol_nartid), {owner});

        struct Oben {
            qint64 id, komponente;
            db::Decimal menge;
        };
        // The lines are collected before any is processed, because the loop below inserts into and
        // updates the same table.
        std::vector<Oben> oben;
        {
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} <= 0", stu::stu_nid, stu::stu_nuartid,
                                              stu::stu_nmenge, stu::kTable, stu::stu_nartid, stu::stu_nstuid2) +
                                      lebend + db::sqlText(u" ORDER BY {}", stu::stu_nid),
                                  {owner});
            while (q.next())
                oben.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(),
                                db::Decimal::parse(q.value(2).toString()).value_or(db::Decimal())});
        }
        for (const Oben& o : oben) {
            // The list may be outdated by the time a line's turn comes, so its existence is
            // checked again before anything is copied beneath it.
            const bool da = db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", stu::kTable, stu::stu_nid) + lebend, {o.id}).isValid();
            if (!da)
                throw ZeileWeg{};
            if (o.komponente == 0)
                continue;
            if (!unterstckl(session, o.komponente, o.menge, o.id, owner))
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Stückliste eines Unterartikels wurde nicht übernommen."));
            // The mark depends on rows really stored, not on the component having been processed.
            // As −1 is still <= 0, a marked line counts as top-level in the next run.
            const bool mitZeilen = db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} = ?", stu::kTable, stu::stu_nstuid2,
                                                         stu::stu_nartid) +
                                                 lebend,
                                             {o.id, owner})
                                       .isValid();
            if (mitZeilen)
                session.updateWhere(n(stu::kTable), {{n(stu::stu_nstuid2), qint64(-1)}}, db::sqlText(u"{} = ?", stu::stu_nid), {o.id});
        }
        tx.commit();
    } catch (const ZeileWeg&) {
        frame::basemsgbox(QStringLiteral("interner fehler"), frame::IconStop);
        return false;
    } catch (...) {
        frame::reportError(QStringLiteral("Die Baugruppen wurden nicht aktualisiert."), std::current_exception(),
                           QStringLiteral("stueckliste"), QStringLiteral("Baugruppen aktualisieren"));
        return false;
    }
    // The current line is remembered by id, since row positions can shift when the lines are read
    // again.
    const qint64 aktuell = l ? l->id() : 0;
    if (l) {
        l->requery();
        l->locateById(aktuell);
    }
    // Set times with unsaved changes are not read again here.
    if (zeiten && !zeiten->hasPendingChanges())
        zeiten->requery();
    return true;
}

}  // namespace mivo::articles::bom
