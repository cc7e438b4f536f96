#include "masters/Kundenstati.h"

#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters {

namespace kds = mivo::fields::kundenstati;

std::array<QString, 6> statusBeschriftungen(db::Database& db) {
    std::array<QString, 6> out;
    for (int i = 0; i < 6; ++i)
        out[std::size_t(i)] = QStringLiteral("Option%1").arg(i + 1);
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} BETWEEN 1 AND 6 AND \"row_deleted\" = ?",
                                      kds::kds_nid, kds::kds_cbez, kds::kTable, kds::kds_nid),
                          {false});
    while (q.next())
        out[std::size_t(q.value(0).toInt() - 1)] = q.value(1).toString();
    return out;
}

}  // namespace mivo::masters
