#include "output/viewer/StampList.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::output {

std::vector<Stamp> stampsFor(db::Database& db, int user) {
    namespace S = mivo::fields::stempel;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (0, ?) AND \"row_deleted\" = ", S::ste_ckbez,
                                      S::ste_cdatei, S::kTable, S::ste_nuser2) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", S::ste_nid),
                          {user});
    std::vector<Stamp> stamps;
    while (q.next())
        stamps.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return stamps;
}

}  // namespace mivo::output
