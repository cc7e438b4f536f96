#include "purchase/Anfragelieferanten.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase {

namespace S = mivo::fields::bestell;
namespace A = mivo::fields::adresse;

std::vector<Anfragelieferant> anfrageLieferanten(db::Database& database, const QString& nummer) {
    std::vector<Anfragelieferant> out;
    if (nummer.trimmed().isEmpty())
        return out;
    // The number is compared as stored, padded or not: trailing blanks do not count.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT b.{}, b.{}, b.{}, a.{}, a.{} FROM {} b LEFT JOIN {} a ON a.{} = b.{} AND ", S::bes_nid,
                                            S::bes_nextid, S::bes_mans, A::adr_nid, A::adr_cmatch, S::kTable, A::kTable, A::adr_nid, S::bes_nadrid) +
                                    db::liveRows(database, "a") +
                                    db::sqlText(u" WHERE b.{} = 1 AND RTRIM(b.{}) = ? AND ", S::bes_nstatus, S::bes_nextid) + db::liveRows(database, "b"),
                                {nummer.trimmed()});
    while (q.next()) {
        const QString name = q.value(3).isNull() || q.value(3).toLongLong() == 0 ? q.value(2).toString().section(u'\n', 0, 0).remove(u'\r')
                                                                                 : q.value(4).toString();
        out.push_back({q.value(0).toLongLong(), name.trimmed()});
    }
    std::stable_sort(out.begin(), out.end(), [](const Anfragelieferant& a, const Anfragelieferant& b) {
        return a.name < b.name;
    });
    return out;
}

}  // namespace mivo::purchase
