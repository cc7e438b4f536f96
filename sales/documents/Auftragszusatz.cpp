/*
 * Gives a sales document its dependent rows: one side row and its own copy of the global price
 * classes. Both functions read the tables directly, write through the session's insertRow and
 * consider just rows whose row_deleted is false. The side row is made when a call finds none,
 * while the price classes are copied inside one transaction that either holds completely or is
 * rolled back.
 */
#include "sales/documents/Auftragszusatz.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace Z = F::auftragzusatz;
namespace P = F::preisklasse_auftrag;
namespace K = F::preisklassen;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}

qint64 auftragzusatz(db::DataSession& session, qint64 naufid) {
    db::Database& database = session.database();
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", Z::afz_nid,
                                    Z::kTable, Z::afz_naufid, Z::afz_nid)
                            .arg(database.falseLiteral());
    QSqlQuery q = database.exec(sql, {naufid});
    // Should several side rows exist, the ORDER BY makes the lowest key win, so repeated calls
    // return the same row.
    if (q.next())
        return q.value(0).toLongLong();
    return session.insertRow(n(Z::kTable), {{n(Z::afz_naufid), naufid}});
}

int preisklassen_erstellen(db::DataSession& session, qint64 naufid, bool replace) {
    db::Database& database = session.database();
    const QString live = QStringLiteral("\"row_deleted\" = ") + database.falseLiteral();
    database.begin();
    try {
        // The same condition with its single placeholder serves the delete and the count, so both
        // look at the same rows.
        const QString own = db::sqlText(u"{} = ? AND ", P::pka_naufid) + live;
        if (replace)
            session.deleteWhere(n(P::kTable), own, {naufid});
        else if (database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ", P::kTable) + own, {naufid}).toInt() > 0) {
            // This early way out must end the transaction too, though nothing was written.
            database.commit();
            return 0;
        }
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE ", K::prk_nid, K::prk_nrab,
                                                K::prk_nzuschlag, K::prk_npreisgew, K::prk_npreisflaeche, K::prk_nstatus,
                                                K::kTable) +
                                    live + db::sqlText(u" ORDER BY {}", K::prk_nid));
        // Read completely before the first insert, in key order, so the copies are created in the
        // order of the global classes.
        std::vector<QVariantMap> rows;
        while (q.next())
            rows.push_back({{n(P::pka_naufid), naufid},
                            {n(P::pka_nprkid), q.value(0)},
                            {n(P::pka_nrab), q.value(1)},
                            {n(P::pka_nzuschlag), q.value(2)},
                            {n(P::pka_npreisgew), q.value(3)},
                            {n(P::pka_npreisflache), q.value(4)},
                            {n(P::pka_nstatus), q.value(5)}});
        for (const QVariantMap& row : rows)
            session.insertRow(n(P::kTable), row);
        database.commit();
        return int(rows.size());
    } catch (...) {
        database.rollback();
        throw;
    }
}

}  // namespace mivo::sales
