#include "frame/login/ShiftRotation.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QVector>

namespace mivo::frame {

namespace F = mivo::fields;
namespace A = F::arbeitszeit;
namespace P = F::person;
namespace S = F::schicht;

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
    result.due =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE row_deleted = %1 AND (({} BETWEEN 1 AND ?) OR {} > 5)",
                              A::kTable, A::aze_nschwechsel, A::aze_nschwechsel)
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
        qint64 version;
    };
    // `per_nkw` holds the week alone: the same week number of another year is no rotation of
    // this week, which a shift row of this week and week-year tells (the rotation's or the
    // person form's).
    QVector<Candidate> candidates;
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, COALESCE(p.row_version, 0) FROM {} p WHERE p.row_deleted = %1 "
                    "AND p.{} > 0 AND p.{} > 0 AND (p.{} <> ? OR NOT EXISTS (SELECT 1 FROM {} s WHERE s.row_deleted = %1 "
                    "AND s.{} = p.{} AND s.{} = ? AND s.{} = ?)) ORDER BY p.{}",
                    P::per_nid, P::per_nschicht, P::per_nazeid1, P::per_nazeid2, P::per_nazeid3, P::kTable, P::per_nkw,
                    P::per_nschicht, P::per_nkw, S::kTable, S::sch_nperid, P::per_nid, S::sch_nkw, S::sch_njahr, P::per_nid)
            .arg(live),
        {week, week, isoYear});
    while (q.next())
        candidates.push_back({q.value(0).toLongLong(), q.value(1).toInt(),
                              {q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()}, q.value(5).toLongLong()});
    for (const Candidate& c : candidates) {
        const int shift = nextShift(c.shift, c.models);
        // The guard on the row's version makes a concurrent start that got here first win.
        const int changed = db.exec(db::sqlText(u"UPDATE {} SET {} = ?, {} = ?, row_version = COALESCE(row_version, 0) + 1 "
                                                "WHERE {} = ? AND COALESCE(row_version, 0) = ?",
                                                P::kTable, P::per_nschicht, P::per_nkw, P::per_nid),
                                    {shift, week, c.id, c.version})
                                .numRowsAffected();
        if (changed != 1)
            continue;
        const int model = c.models[shift - 1];
        const QVariant existing =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE row_deleted = %1 AND {} = ? AND {} = ? AND {} = ?",
                                  S::sch_nid, S::kTable, S::sch_nperid, S::sch_nkw, S::sch_njahr)
                          .arg(live),
                      {c.id, week, isoYear});
        if (existing.isValid()) {
            db.exec(db::sqlText(u"UPDATE {} SET {} = ?, {} = ?, row_version = row_version + 1 WHERE {} = ?", S::kTable,
                                S::sch_nschicht, S::sch_nazeid, S::sch_nid),
                    {shift, model, existing});
        } else {
            db.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?)", S::kTable,
                                S::sch_nid, S::sch_nperid, S::sch_nkw, S::sch_njahr, S::sch_nschicht, S::sch_nazeid),
                    {db.nextId(S::kTable, S::sch_nid), c.id, week, isoYear, shift, model});
        }
        ++result.rotated;
    }
    tx.commit();
    return result;
}

}  // namespace mivo::frame
