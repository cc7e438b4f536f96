/*
 * Finds the documents related to one purchase document through bes_ndach, which holds the id of a
 * row's predecessor. One shared reader runs each lookup, appends what is new to the list and hands
 * back the new ids for the next step down. The search goes two levels down and one level up.
 */
#include "purchase/Bestellfamilie.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::purchase {

namespace S = mivo::fields::bestell;

std::vector<Familienmitglied> bestellfamilie(db::Database& database, qint64 besid) {
    std::vector<Familienmitglied> liste;
    if (besid <= 0)
        return liste;
    QSet<qint64> gesehen{besid};
    const QString spalten = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", S::bes_nid, S::bes_nextid, S::bes_dbdate, S::kTable);
    // Returns only the ids this call added. Because gesehen starts with besid and is shared by all
    // calls, documents that point at each other in a circle appear once and never bring back the
    // open one.
    const auto lesen = [&](const QString& bedingung, const QVariantList& werte) {
        std::vector<qint64> neu;
        QSqlQuery q = database.exec(spalten + bedingung + QStringLiteral(" AND ") + db::liveRows(database) +
                                        db::sqlText(u" ORDER BY {}", S::bes_nid),
                                    werte);
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            if (gesehen.contains(id))
                continue;
            gesehen.insert(id);
            liste.push_back({id, q.value(1).toString().trimmed(), db::fromVariant(q.value(2)).toDate()});
            neu.push_back(id);
        }
        return neu;
    };
    const QString nachfolger = db::sqlText(u"{} = ?", S::bes_ndach);
    // Successors, then their successors, each in the order of their ids.
    for (qint64 kind : lesen(nachfolger, {besid}))
        lesen(nachfolger, {kind});
    // This reads only the id; the predecessor's row still goes through lesen, so a deleted or
    // already listed one is left out.
    const qint64 vorgaenger =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::bes_ndach, S::kTable, S::bes_nid), {besid}).toLongLong();
    if (vorgaenger > 0)
        lesen(db::sqlText(u"{} = ?", S::bes_nid), {vorgaenger});
    return liste;
}

}  // namespace mivo::purchase
