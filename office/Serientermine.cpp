/*
 * Answers which tasks have a series occurrence on a given day. One query loads the rules, then
 * each rule is tested in memory with findetStatt. A caller asking about several days can load the
 * list once and pass it to the overload that takes the list.
 */
#include "office/Serientermine.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace mivo::office {

namespace {
namespace TR = mivo::fields::terminserie;
namespace AF = mivo::fields::aufgaben;
}  // namespace

std::vector<Serienregel> alleSerien(db::Database& db) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT s.* FROM {} s JOIN {} a ON a.{} = s.{} AND a.row_deleted = %1 "
                                      u"WHERE s.row_deleted = %1 ORDER BY s.{}, s.{}",
                                      TR::kTable, AF::kTable, AF::auf_nid, TR::tr_naufid, TR::tr_naufid, TR::tr_nid)
                              .arg(db.falseLiteral()));
    std::vector<Serienregel> serien;
    const SerienLeser leser(q.record());
    qint64 letzte = 0;
    while (q.next()) {
        Serienregel r = leser.lesen(q);
        // Comparing with the previous row is enough because the query sorts by task, then by row
        // id: rows (7, 3), (7, 9), (8, 4) give the rules 3 and 4.
        if (r.aufgabe == letzte)
            continue;  // one rule per task: the first row
        letzte = r.aufgabe;
        serien.push_back(std::move(r));
    }
    return serien;
}

std::vector<qint64> serientermine(const std::vector<Serienregel>& serien, const QDate& tag) {
    std::vector<qint64> ids;
    for (const Serienregel& r : serien)
        if (findetStatt(r, tag))
            ids.push_back(r.aufgabe);
    return ids;
}

std::vector<qint64> serientermine(db::Database& db, const QDate& tag) { return serientermine(alleSerien(db), tag); }

}  // namespace mivo::office
