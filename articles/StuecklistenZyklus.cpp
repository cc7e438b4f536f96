/*
 * Walks a component's bill of material downwards, one query per article, until the wanted article
 * turns up or nothing is left to visit.
 */
#include "articles/StuecklistenZyklus.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QList>
#include <QSet>
#include <QSqlQuery>

namespace mivo::articles {

namespace stu = mivo::fields::stueckliste;

// The start itself is tested too, so equal ids give true without a query.
bool stuecklisteEnthaelt(db::Database& db, qint64 komponente, qint64 artikel) {
    const QString sql = db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND {} <> 0 AND \"row_deleted\" = %1",
                                    stu::stu_nuartid, stu::kTable, stu::stu_nartid, stu::stu_nuartid)
                            .arg(db.falseLiteral());
    QSet<qint64> gesehen{komponente};
    QList<qint64> offen{komponente};
    while (!offen.isEmpty()) {
        const qint64 a = offen.takeLast();
        if (a == artikel)
            return true;
        QSqlQuery q = db.exec(sql, {a});
        while (q.next()) {
            const qint64 u = q.value(0).toLongLong();
            // An id is marked when queued, so it is queued once at most and the walk ends even if
            // the stored lists already form a loop.
            if (!gesehen.contains(u)) {
                gesehen.insert(u);
                offen << u;
            }
        }
    }
    return false;
}

}  // namespace mivo::articles
