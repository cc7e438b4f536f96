#include "sales/documents/VerwandtePreise.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <set>
#include <vector>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

int RefreshPrice(db::DataSession& session, qint64 naufid) {
    db::Database& database = session.database();
    const QString f = database.falseLiteral();
    const char* const preise[] = {D::adt_nvk, D::adt_nrab, D::adt_ntz, D::adt_nvko, D::adt_ntk};
    const QString sql =
        db::sqlText(u"SELECT r.{}, r.{}, p.{}, p.{}, p.{}, p.{}, p.{} FROM {} p JOIN {} r ON (r.{} IN (p.{}, p.{}) OR "
                    u"p.{} IN (r.{}, r.{}, r.{}, r.{})) JOIN {} a ON a.{} = r.{} WHERE p.{} = ? AND r.{} <> p.{} AND "
                    u"a.{} IN (11, 14, 114) AND r.{} = %1 AND p.\"row_deleted\" = %1 AND r.\"row_deleted\" = %1 AND "
                    u"a.\"row_deleted\" = %1 ORDER BY r.{}, p.{}",
                    D::adt_nid, D::adt_naufid, preise[0], preise[1], preise[2], preise[3], preise[4], D::kTable, D::kTable,
                    D::adt_nid, D::adt_nadtid2, D::adt_nadtid3, D::adt_nid, D::adt_nadtid2, D::adt_nadtid3, D::adt_nadtid3a,
                    D::adt_nadtid4, A::kTable, A::auf_nid, D::adt_naufid, D::adt_naufid, D::adt_nid, D::adt_nid,
                    A::auf_nstatus, D::adt_lfixpreis, D::adt_nid, D::adt_nid)
            .arg(f);
    const QString table = QString::fromUtf8(D::kTable);
    const db::TableMeta& meta = session.tableMeta(table);
    // Every row is read before the first write: a forward-only result on PostgreSQL is fetched
    // row by row and would be cut off by another statement on the connection.
    struct Ziel {
        qint64 id, beleg;
        QVariantMap werte;
    };
    std::vector<Ziel> ziele;
    std::set<qint64> gesehen, belege;
    {
        QSqlQuery q = database.exec(sql, {naufid});
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            if (!gesehen.insert(id).second)
                continue;  // related to several positions of this document: the first one counts
            Ziel z{id, q.value(1).toLongLong(), {}};
            for (int i = 0; i < 5; ++i) {
                const QString name = QString::fromUtf8(preise[i]);
                z.werte.insert(name, db::storedDecimal(q.value(2 + i)).toString(meta.field(name)->decimals));
            }
            ziele.push_back(std::move(z));
        }
    }
    int geaendert = 0;
    for (const Ziel& z : ziele) {
        geaendert += session.updateWhere(table, z.werte, db::sqlText(u"{} = ?", D::adt_nid), {z.id});
        belege.insert(z.beleg);
    }
    for (const qint64 beleg : belege)
        auftragswert(session, beleg, true);  // keeps the value of a fixed-price document
    return geaendert;
}

}  // namespace mivo::sales
