/*
 * Cleans an article's bill of material and set times of rows whose parent line no longer counts.
 * Both tables are reached through a small helper that borrows the session's open cursor or opens
 * one of its own. Rows are first marked as deleted in the cursors, then both cursors are committed
 * in one transaction. The helpers' destructors run last and put the session back in order.
 */
#include "articles/Stuecklistenpruefen.h"

#include "articles/ArtikelArt.h"
#include "frame/core/AppEvents.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::articles {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The session's cursor of the table, or one opened on the article's rows for this run.
struct Tabelle {
    db::DataSession& session;
    db::Cursor* cursor = nullptr;
    bool eigen = false;
    qint64 merke = 0;  // the current row's key, gone back to afterwards
    // A cursor found in the session belongs to someone else and is left open later; `eigen` marks
    // one opened here. At either end of the cursor there is no current row to remember, so `merke`
    // stays 0.
    Tabelle(db::DataSession& s, const char* table, const char* owner, qint64 artnid) : session(s) {
        cursor = session.cursor(n(table));
        if (!cursor) {
            cursor = &session.openTable(n(table), n(table), db::OpenSpec::byKey(n(owner), artnid));
            eigen = true;
        }
        if (!cursor->eof() && !cursor->bof())
            merke = cursor->id();
    }
    // Closes an own cursor. A borrowed one goes back to its remembered row, or to the first row
    // when that one has gone.
    ~Tabelle() {
        if (eigen)
            session.close(cursor->alias());
        else if (merke != 0 && !cursor->locateById(merke))
            cursor->first();
    }
    qint64 wert(int row, const char* field) const { return cursor->value(row, cursor->fieldIndex(n(field))).toInt(); }
    // Marks the article's live rows that match for deletion.
    template <class Pred>
    void loeschen(const char* owner, qint64 artnid, Pred&& pred) {
        for (int r = 0; r < cursor->rowCount(); ++r) {
            if (cursor->rowAt(r).deleted || wert(r, owner) != artnid || !pred(r))
                continue;
            // markDeleted() acts on the current row, so the cursor has to move there first. This
            // is why the position is saved in the constructor.
            cursor->go(r);
            cursor->markDeleted();
        }
    }
};

}  // namespace

void stuecklistenpruefen(db::DataSession& session, qint64 artnid) {
    frame::setStatusText(QStringLiteral("Stückliste wird geprüft..."));
    {
        // Both objects live until the end of this block, so cursors are closed or repositioned
        // after the commit below.
        Tabelle zeilen(session, stu::kTable, stu::stu_nartid, artnid);
        Tabelle zeiten(session, sol::kTable, sol::sol_nartid, artnid);

        if (artikelArt(session, artnid) == kArtKalkulation) {
            // Gathered before anything is marked, so the parent test does not depend on the order
            // of the rows.
            QSet<qint64> lebend;
            for (int r = 0; r < zeilen.cursor->rowCount(); ++r)
                if (!zeilen.cursor->rowAt(r).deleted)
                    lebend.insert(zeilen.wert(r, stu::stu_nid));
            QSet<qint64> weg;  // orphaned sub-lines and their missing parents
            zeilen.loeschen(stu::stu_nartid, artnid, [&](int r) {
                const qint64 eltern = zeilen.wert(r, stu::stu_nstuid2);
                if (eltern <= 0 || lebend.contains(eltern))
                    return false;
                weg << zeilen.wert(r, stu::stu_nid) << eltern;
                return true;
            });
            zeiten.loeschen(sol::sol_nartid, artnid, [&](int r) { return weg.contains(zeiten.wert(r, sol::sol_nstuid)); });
        } else {
            zeilen.loeschen(stu::stu_nartid, artnid, [&](int r) { return zeilen.wert(r, stu::stu_nstuid2) > 0; });
            zeiten.loeschen(sol::sol_nartid, artnid, [&](int r) { return zeiten.wert(r, sol::sol_nstuid2) > 0; });
        }

        try {
            db::Transaction tx(session.database());
            for (db::Cursor* c : {zeilen.cursor, zeiten.cursor}) {
                const db::CommitResult result = session.commit(*c);
                // Turning a failed result into an exception skips tx.commit(), so the lines are
                // not stored without the set times.
                if (!result.ok)
                    throw db::DbError(result.errorKind, result.error.isEmpty() ? result.conflictText() : result.error);
            }
            tx.commit();
        } catch (...) {
            // The error ends here: the caller gets no sign of it, and the status text is still
            // cleared.
            frame::reportError(QStringLiteral("Die Stückliste konnte nicht bereinigt werden."), std::current_exception(),
                               QStringLiteral("stücklistenprüfen"));
        }
    }
    frame::setStatusText(QString());
}

}  // namespace mivo::articles
