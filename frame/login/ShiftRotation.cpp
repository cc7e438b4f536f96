#include "frame/login/ShiftRotation.h"

#include "platform/db/Database.h"
#include "schema/Fields.h"

#include <QVector>

namespace mivo::frame {

namespace F = mivo::fields;

int nextShift(int current, const int models[3]) {
    int shift = current;
    for (int step = 0; step < 3; ++step) {
        shift = shift + 1 > 3 ? 1 : shift + 1;
        if (models[shift - 1] != 0)
            return shift;
    }
    return shift;
}

ShiftRotationResult rotateShifts(db::Database& db, const QDate& today) {
    ShiftRotationResult result;
    const QString live = db.falseLiteral();
    const int weekday = today.dayOfWeek();
    result.due = db.scalar(QStringLiteral("SELECT COUNT(*) FROM arbeitszeit WHERE row_deleted = %1 AND "
                                          "((aze_nschwechsel BETWEEN 1 AND ?) OR aze_nschwechsel > 5)")
                               .arg(live),
                           {weekday})
                     .toInt() > 0;
    if (!result.due)
        return result;
    int isoYear = 0;
    const int week = today.weekNumber(&isoYear);

    db::Transaction tx(db, db::Database::TxMode::Immediate);
    struct Candidate {
        qint64 id;
        int shift;
        int models[3];
    };
    QVector<Candidate> candidates;
    QSqlQuery q = db.exec(QStringLiteral("SELECT per_nid, per_nschicht, per_nazeid1, per_nazeid2, per_nazeid3 FROM person "
                                         "WHERE row_deleted = %1 AND per_nkw > 0 AND per_nkw <> ? AND per_nschicht > 0 "
                                         "ORDER BY per_nid")
                              .arg(live),
                          {week});
    while (q.next())
        candidates.push_back({q.value(0).toLongLong(), q.value(1).toInt(),
                              {q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()}});
    for (const Candidate& c : candidates) {
        const int shift = nextShift(c.shift, c.models);
        // The guard on the week makes a concurrent start that got here first win.
        const int changed = db.exec(QStringLiteral("UPDATE person SET per_nschicht = ?, per_nkw = ?, "
                                                   "row_version = row_version + 1 WHERE per_nid = ? AND per_nkw <> ?"),
                                    {shift, week, c.id, week})
                                .numRowsAffected();
        if (changed != 1)
            continue;
        const int model = c.models[shift - 1];
        const QVariant existing = db.scalar(QStringLiteral("SELECT sch_nid FROM schicht WHERE row_deleted = %1 AND "
                                                           "sch_nperid = ? AND sch_nkw = ? AND sch_njahr = ?")
                                                .arg(live),
                                            {c.id, week, isoYear});
        if (existing.isValid()) {
            db.exec(QStringLiteral("UPDATE schicht SET sch_nschicht = ?, sch_nazeid = ?, row_version = row_version + 1 "
                                   "WHERE sch_nid = ?"),
                    {shift, model, existing});
        } else {
            db.exec(QStringLiteral("INSERT INTO schicht (sch_nid, sch_nperid, sch_nkw, sch_njahr, sch_nschicht, sch_nazeid) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {db.nextId(F::schicht::kTable, F::schicht::sch_nid), c.id, week, isoYear, shift, model});
        }
        ++result.rotated;
    }
    tx.commit();
    return result;
}

}  // namespace mivo::frame
