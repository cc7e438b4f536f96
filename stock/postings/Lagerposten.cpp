/*
 * Reads the parcels of one article that have stock, for the manual posting's list, and adds up
 * their stock. The rows become plain values in Lagerposten, so the list can be kept and summed
 * without another query.
 */
#include "stock/postings/Lagerposten.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

namespace mivo::stock::postings {

namespace F = mivo::fields;
namespace A = F::artlager;
namespace P = F::lagerplatz;
namespace R = F::artikel;

// An article id of 0 or less gives an empty list without a query. The SQL text is built once; only
// the literal for false is filled in per call, as it comes from the database passed in.
std::vector<Lagerposten> lagerposten(db::Database& db, qint64 artikel) {
    if (artikel <= 0)
        return {};
    static const QString sql = db::sqlText(
        u"SELECT l.{}, l.{}, p.{}, l.{}, l.{}, l.{}, a.{}, l.{}, l.{}, l.{}, l.{}, a.{} FROM {} l "
        u"JOIN {} a ON a.{} = l.{} LEFT JOIN {} p ON p.{} = l.{} "
        u"WHERE l.{} = ? AND l.\"row_deleted\" = %1 AND COALESCE(l.{}, 0) <> 0 ORDER BY p.{}, l.{}, l.{}, l.{}",
        A::ala_nid, A::ala_nlagid, P::lpl_cbez, A::ala_nh, A::ala_nb, A::ala_ndick, R::art_ndick, A::ala_nmbest,
        A::ala_nbestand, A::ala_cser, A::ala_ctext, R::art_nek, A::kTable, R::kTable, R::art_nid, A::ala_nartid, P::kTable,
        P::lpl_nid, A::ala_nlagid, A::ala_nartid, A::ala_nbestand, P::lpl_cbez, A::ala_nh, A::ala_nb, A::ala_nid);
    // The left join keeps parcels whose place is not found, with an empty place name. A NULL stock
    // counts as 0 and is left out, while a negative stock is listed.
    return db.read(sql.arg(db.falseLiteral()), {artikel}, [](QSqlQuery& q) {
        std::vector<Lagerposten> out;
        const db::Row row(q);
        while (q.next()) {
            Lagerposten p;
            p.alaid = row.id(A::ala_nid);
            p.platzid = row.id(A::ala_nlagid);
            p.lagerort = row.text(P::lpl_cbez).trimmed();
            p.laenge = toDecimal(row.value(A::ala_nh));
            p.breite = toDecimal(row.value(A::ala_nb));
            p.staerke = toDecimal(row.value(A::ala_ndick));
            // A parcel without a thickness of its own shows the article's, so the value need not
            // be stored on the parcel.
            if (p.staerke.isZero())
                p.staerke = toDecimal(row.value(R::art_ndick));
            p.mindestbestand = toDecimal(row.value(A::ala_nmbest));
            p.bestand = toDecimal(row.value(A::ala_nbestand));
            p.charge = row.text(A::ala_cser).trimmed();
            p.details = row.text(A::ala_ctext).trimmed();
            p.preis = toDecimal(row.value(R::art_nek));
            out.push_back(p);
        }
        return out;
    });
}

// Stocks of 5, -2 and 10 give 13, and an empty list gives 0. An addition that yields no value
// leaves the sum as it was.
db::Decimal gesamtbestand(const std::vector<Lagerposten>& liste) {
    db::Decimal summe;
    for (const Lagerposten& p : liste)
        summe = db::Decimal::add(summe, p.bestand).value_or(summe);
    return summe;
}

}  // namespace mivo::stock::postings
