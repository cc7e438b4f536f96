/*
 * Builds one SELECT for the own-firm addresses and runs it once or twice into the same named
 * cursor. The first run covers all units; the second, narrowed to one unit, follows only if the
 * first found rows and a unit was given.
 */
#include "frame/procs/OwnAddress.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;

db::Cursor& GetOwnAdress(db::DataSession& session, const QString& cursorName, qint64 nwerid) {
    db::Database& db = session.database();
    const QString f = db.falseLiteral();
    auto query = [&](bool byUnit) -> db::Cursor& {
        namespace Z = F::katzuordnung;
        namespace K = F::kategorien;
        namespace S = F::anschrift;
        namespace A = F::adresse;
        const QString unit = byUnit ? db::sqlText(u" AND k.{} = ?", K::kat_nwerid) : QString();
        // This fragment serves twice, as source of the folder text and as the EXISTS test, so the
        // text shown comes from a folder that also passes the unit filter.
        const QString folder = db::sqlText(u"FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = a.{} AND z.{} = 1 AND "
                                           "z.row_deleted = %1 AND k.row_deleted = %1%2",
                                           Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, A::adr_nid,
                                           Z::akt_nstatus)
                                   .arg(f, unit);
        // Subselects with LIMIT 1 keep one row per address: several folders do not multiply it,
        // and a missing postal block or folder gives NULL instead of dropping it.
        QString sql = db::sqlText(u"SELECT a.*, (SELECT s.{} FROM {} s WHERE s.{} = a.{} AND s.{} = 0 AND "
                                  "s.row_deleted = %1 ORDER BY s.{} LIMIT 1) AS {}, "
                                  "(SELECT k.{} %2 ORDER BY z.{} LIMIT 1) AS {} FROM {} a WHERE a.{} = %3 AND "
                                  "a.row_deleted = %1",
                                  S::ans_mans, S::kTable, S::ans_nadrid, A::adr_nid, S::ans_nstans, S::ans_nid,
                                  S::ans_mans, K::kat_ctext, Z::akt_nid, K::kat_ctext, A::kTable, A::adr_leigen)
                          .arg(f, folder, db.trueLiteral());
        QVariantList params;
        if (byUnit) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 %1)").arg(folder);
            // The unit's placeholder appears in both uses of the fragment, so its value is bound
            // twice.
            params << nwerid << nwerid;
        }
        return session.select(cursorName, sql + db::sqlText(u" ORDER BY a.{}", F::adresse::adr_nid), params);
    };
    db::Cursor& all = query(false);
    if (all.rowCount() > 0 && nwerid > 0)
        return query(true);
    return all;
}

}  // namespace mivo::frame
