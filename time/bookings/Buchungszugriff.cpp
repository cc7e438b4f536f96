/*
 * Shared helpers with which the booking runs read a working day and save changed rows. A run
 * changes rows in a cursor and passes it to zeilenSpeichern(), which tries a single commit and, on
 * a conflict, goes through the rows with zeileSpeichern(). Both add their outcome to the run's
 * Laufbericht.
 */
#include "time/bookings/Buchungszugriff.h"

#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <cmath>

namespace mivo::time::bookings {

namespace A = mivo::fields::arbeitszeitist;
namespace P = mivo::fields::person;

// Begins with AND and names the column without an alias, so it belongs after an existing condition
// in a query on one table. Joins such as the one in tagsatz() spell the condition out per alias.
QString lebt(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(); }
QString n(const char* feld) { return QString::fromUtf8(feld); }

Tagsatz tagsatz(db::Database& db, qint64 tagId) {
    Tagsatz t;
    if (tagId <= 0)
        return t;
    // Kept prepared: the runs ask it once for every day they touch.
    db.read(db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{} FROM {} a JOIN {} p ON p.{} = a.{} AND p.\"row_deleted\" = ", A::azi_nperid,
                        A::azi_ddatum, A::azi_cvon, A::azi_cbis, A::kTable, P::kTable, P::per_nid, A::azi_nperid) +
                db.falseLiteral() + db::sqlText(u" WHERE a.{} = ? AND a.\"row_deleted\" = ", A::azi_nid) + db.falseLiteral(),
            {tagId}, [&](QSqlQuery& q) {
                if (!q.next())
                    return 0;
                t.id = tagId;
                t.person = q.value(0).toLongLong();
                const QVariant d = q.value(1);
                t.datum = d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
                t.von = q.value(2).toString().trimmed();
                t.bis = q.value(3).toString().trimmed();
                return 0;
            });
    return t;
}

bool zeileSpeichern(db::Cursor& cursor, Laufbericht& bericht) {
    const db::CommitResult r = cursor.session().commit(cursor, db::CommitScope::CurrentRow);
    if (r.ok) {
        ++bericht.geaendert;
        return true;
    }
    // Undoes the failed row, so that a later commit of the same cursor does not try it again.
    cursor.revert(db::CommitScope::CurrentRow);
    if (!r.conflicts.empty())
        bericht.konflikte << r.conflictText();
    else
        bericht.fehler << r.error;
    return false;
}

void zeilenSpeichern(db::Cursor& cursor, Laufbericht& bericht) {
    // Taken before the commit, because both the count for the report and the retry row by row rely
    // on it.
    const std::vector<int> zeilen = cursor.modifiedRows();
    if (zeilen.empty())
        return;
    const int aktuell = cursor.position();
    const db::CommitResult r = cursor.session().commit(cursor, db::CommitScope::AllRows);
    if (r.ok) {
        bericht.geaendert += int(zeilen.size());
    } else if (r.conflicts.empty()) {
        // A failure without a conflict is not retried: every pending row is reverted and one error
        // is reported.
        cursor.revert(db::CommitScope::AllRows);
        bericht.fehler << r.error;
    } else {
        for (int z : zeilen)
            if (cursor.go(z) && cursor.rowHasChanges(z))
                zeileSpeichern(cursor, bericht);
    }
    // The retry moves the cursor, so the caller's row is restored.
    if (aktuell >= 0)
        cursor.go(aktuell);
}

double runden4(double wert) {
    // The nudge rescues halves that binary arithmetic leaves just short: 3333.4999999999 becomes
    // 3333.5000000009 and rounds to 3334, giving 0.3334.
    const double x = wert * 10000.0;
    return std::round(x + (x > 0 ? 1e-9 : x < 0 ? -1e-9 : 0)) / 10000.0;
}

}  // namespace mivo::time::bookings
