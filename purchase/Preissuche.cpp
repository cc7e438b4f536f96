/*
 * Looks up a supplier's prices for an article and picks the row that fits the quantity. The rows
 * arrive sorted by minimum quantity and each accepted one overwrites the one before, so the last
 * accepted row stands; after that the amounts are multiplied by the currency factor.
 */
#include "purchase/Preissuche.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace R = mivo::fields::artlief;

// Example with minimums 0, 10 and 50: quantity 20 takes the row of 10, and no quantity takes the
// row of 0. With minimums 10 and 50, quantity 5 still gets the row of 10. Between rows of the same
// minimum the highest id wins when a quantity reaches it.
Lieferantenpreis preisSuchen(db::Database& database, qint64 article, qint64 supplier, const db::Decimal& menge,
                             const db::Decimal& faktor) {
    Lieferantenpreis p;
    if (article == 0 || supplier == 0)
        return p;
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 "
                    u"ORDER BY {}, {}",
                    R::arl_npreis, R::arl_npreis2, R::arl_nrab, R::arl_ntz, R::arl_ntza, R::arl_ntzb, R::arl_cartnr, R::arl_nvpe,
                    R::arl_ckbez, R::arl_mbez, R::arl_mzinfo, R::arl_nmmenge, R::kTable, R::arl_nartid, R::arl_nadrid,
                    R::arl_nmmenge, R::arl_nid)
            .arg(database.falseLiteral()),
        {article, supplier});
    const db::Row row(q);
    bool erste = true;
    while (q.next()) {
        const db::Decimal mindest = stock::toDecimal(row.value(R::arl_nmmenge));
        // Rows come by rising minimum: the first always serves, a later one once the quantity reaches it.
        if (!erste && (menge.sign() <= 0 || mindest > menge))
            break;
        erste = false;
        p.gefunden = true;
        p.npreis = stock::toDecimal(row.value(R::arl_npreis));
        p.npreiso = stock::toDecimal(row.value(R::arl_npreis2));
        // Without a price per price unit the final price stands in for it; npreiso itself stays
        // zero.
        p.npreis2 = p.npreiso.isZero() ? p.npreis : p.npreiso;
        p.nrab = stock::toDecimal(row.value(R::arl_nrab));
        p.ntz = stock::toDecimal(row.value(R::arl_ntz));
        p.ntza = stock::toDecimal(row.value(R::arl_ntza));
        p.ntzb = stock::toDecimal(row.value(R::arl_ntzb));
        p.cartnr = row.text(R::arl_cartnr).trimmed();
        // A pack size that cannot be converted, or is below 1, counts as 1.
        const qint64 vpe = stock::toDecimal(row.value(R::arl_nvpe)).toInt64().value_or(1);
        p.nvpe = vpe < 1 ? 1 : int(vpe);
        p.ckbez = row.text(R::arl_ckbez).trimmed();
        p.mbez = row.text(R::arl_mbez);
        p.mzinfo = row.text(R::arl_mzinfo);
    }
    // A factor of 0 counts as 1, so it cannot wipe out the prices. The percentages nrab and ntz
    // are not converted.
    const db::Decimal f = faktor.isZero() ? db::Decimal(1) : faktor;
    p.npreis2w = gerundet(mal(p.npreis2, f), 3);
    p.npreisow = gerundet(mal(p.npreiso, f), 3);
    p.npreisw = gerundet(mal(p.npreis, f), 2);
    p.ntzaw = gerundet(mal(p.ntza, f), 4);
    p.ntzbw = gerundet(mal(p.ntzb, f), 4);
    return p;
}

}  // namespace mivo::purchase
