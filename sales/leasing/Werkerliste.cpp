/*
 * Reads the worker positions of a document for display and for a simple text search. The filter is
 * applied in memory to the finished rows, so it compares against the text the user sees rather
 * than the stored values.
 */
#include "sales/leasing/Werkerliste.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace W = F::auftragdetail2;
namespace P = F::person;

std::vector<Werker> werkerliste(db::Database& database, qint64 aufid, const QString& filter) {
    // The inner join together with the live-row condition on both tables drops workers whose
    // person is missing or no longer live; hatWerker counts without the join and so includes them.
    const QString sql = db::sqlText(u"SELECT p.{}, w.{}, w.{}, w.{} FROM {} w JOIN {} p ON p.{} = w.{} WHERE w.{} = ? AND ", P::per_cname,
                                    W::adt_npreis, W::adt_nid, W::adt_nperid, W::kTable, P::kTable, P::per_nid, W::adt_nperid,
                                    W::adt_naufid) +
                        db::liveRows(database, "w") + QStringLiteral(" AND ") + db::liveRows(database, "p") +
                        db::sqlText(u" ORDER BY w.{}", W::adt_nid);
    QSqlQuery q = database.exec(sql, {aufid});
    std::vector<Werker> liste;
    const QString suche = filter.trimmed();
    while (q.next()) {
        Werker w;
        w.werker = q.value(0).toString().trimmed();
        w.lohnart = kNormalstunden;
        w.preis = QString::number(q.value(1).toDouble(), 'f', 2);
        w.adtid = q.value(2).toLongLong();
        w.perid = q.value(3).toLongLong();
        if (suche.isEmpty() || werkerPasst(w, suche))
            liste.push_back(std::move(w));
    }
    return liste;
}

// A blank filter matches every worker.
bool werkerPasst(const Werker& w, const QString& filter) {
    const QString f = filter.trimmed();
    if (f.isEmpty())
        return true;
    // The price is tried with a point and with a comma: 17.5 is held as "17.50", so both "17.5"
    // and "17,5" find it.
    for (const QString& spalte : {w.werker, w.lohnart, w.preis, QString(w.preis).replace(QLatin1Char('.'), QLatin1Char(','))})
        if (spalte.contains(f, Qt::CaseInsensitive))
            return true;
    return false;
}

bool hatWerker(db::Database& database, qint64 aufid) {
    return database
        .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", W::kTable, W::adt_naufid) + db::liveRows(database), {aufid})
        .toInt() > 0;
}

}  // namespace mivo::sales::leasing
