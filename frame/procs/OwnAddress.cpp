#include "frame/procs/OwnAddress.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

namespace mivo::frame {

db::Cursor& GetOwnAdress(db::DataSession& session, const QString& cursorName, qint64 nwerid) {
    db::Database& db = session.database();
    const QString f = db.falseLiteral();
    auto query = [&](bool byUnit) -> db::Cursor& {
        const QString unit = byUnit ? QStringLiteral(" AND k.kat_nwerid = ?") : QString();
        const QString folder = QStringLiteral("FROM katzuordnung z JOIN kategorien k ON k.kat_nid = z.akt_nkatid WHERE "
                                              "z.akt_nzuord = a.adr_nid AND z.akt_nstatus = 1 AND z.row_deleted = %1 AND "
                                              "k.row_deleted = %1%2")
                                   .arg(f, unit);
        QString sql = QStringLiteral("SELECT a.*, (SELECT s.ans_mans FROM anschrift s WHERE s.ans_nadrid = a.adr_nid AND "
                                     "s.ans_nstans = 0 AND s.row_deleted = %1 ORDER BY s.ans_nid LIMIT 1) AS ans_mans, "
                                     "(SELECT k.kat_ctext %2 ORDER BY z.akt_nid LIMIT 1) AS kat_ctext "
                                     "FROM adresse a WHERE a.adr_leigen = %3 AND a.row_deleted = %1")
                          .arg(f, folder, db.trueLiteral());
        QVariantList params;
        if (byUnit) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 %1)").arg(folder);
            params << nwerid << nwerid;
        }
        return session.select(cursorName, sql + QStringLiteral(" ORDER BY a.adr_nid"), params);
    };
    db::Cursor& all = query(false);
    if (all.rowCount() > 0 && nwerid > 0)
        return query(true);
    return all;
}

}  // namespace mivo::frame
