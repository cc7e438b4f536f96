/*
 * Reads the position groups of one document into name/id pairs for a selection list, with a single
 * query limited to the live rows.
 */
#include "purchase/positions/Positionsgruppen.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::positions {

namespace G = mivo::fields::posgruppen;

std::vector<Positionsgruppe> positionsgruppen(db::Database& database, qint64 besid) {
    std::vector<Positionsgruppe> liste;
    if (besid <= 0)
        return liste;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", G::pog_cgrp, G::pog_nid, G::kTable, G::pog_nbesid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", G::pog_nid),
                                {besid});
    while (q.next())
        liste.push_back({q.value(0).toString().trimmed(), q.value(1).toLongLong()});
    // The closing entry follows real groups only: two stored groups give three entries, none gives
    // an empty list.
    if (!liste.empty())
        liste.push_back({QStringLiteral("*ohne*"), 0});
    return liste;
}

}  // namespace mivo::purchase::positions
