#include "sales/documents/Auftragsfamilie.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

std::vector<qint64> suche_auftraege(db::Database& database, qint64 naufid) {
    const QString live = QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral();
    const QString up = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_ndach, A::kTable, A::auf_nid) + live;
    const QString down = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nid, A::kTable, A::auf_ndach) + live;
    std::set<qint64> seen;
    std::vector<qint64> queue;
    for (qint64 id = naufid; id != 0 && seen.insert(id).second;) {
        queue.push_back(id);
        QSqlQuery q = database.exec(up, {id});
        id = q.next() ? q.value(0).toLongLong() : 0;
    }
    while (!queue.empty()) {
        const qint64 id = queue.back();
        queue.pop_back();
        QSqlQuery q = database.exec(down, {id});
        while (q.next()) {
            const qint64 child = q.value(0).toLongLong();
            if (seen.insert(child).second)
                queue.push_back(child);
        }
    }
    return {seen.begin(), seen.end()};
}

}  // namespace mivo::sales
