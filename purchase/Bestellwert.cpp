/*
 * Computes the value of a purchase document, either from positions handed in or from the stored
 * rows. The database variant only gathers discount, freight and positions and leaves the
 * arithmetic to the other one, so both follow the same rounding steps. An amount out of range
 * throws from the helpers in Betraege.cpp.
 */
#include "purchase/Bestellwert.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace F = mivo::fields;

db::Decimal bestellwert(const std::vector<WertPosition>& positionen, const db::Decimal& rabattProzent,
                        const db::Decimal& fracht) {
    // Starting from a zero with two places gives an empty document the same scale as a filled one.
    db::Decimal summe = gerundet(db::Decimal(), 2);
    // Rounding each position first matters: three positions of 1 × 0.333 give 0.99, whereas
    // rounding only their sum would give 1.00.
    for (const WertPosition& p : positionen)
        summe = plus(summe, gerundet(mal(p.menge, p.preis), 2));
    // prozentual adds its percentage, hence the minus sign: 200.00 with 10 percent discount
    // becomes 180.00. Freight is added afterwards and is not discounted.
    const db::Decimal nachRabatt = prozentual(summe, -rabattProzent, 2);
    return gerundet(plus(nachRabatt, fracht), 2);
}

db::Decimal BestellWert(db::Database& database, qint64 besid) {
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    const QString no = database.falseLiteral();
    QSqlQuery kopf = database.exec(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::bes_nrab, S::bes_nfracht, S::kTable, S::bes_nid)
            .arg(no),
        {besid});
    if (!kopf.next())
        return gerundet(db::Decimal(), 2);
    const db::Decimal rabatt = stock::toDecimal(kopf.value(0));
    const db::Decimal fracht = stock::toDecimal(kopf.value(1));
    std::vector<WertPosition> positionen;
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bdt_nmenge, B::bdt_npreis, B::kTable, B::bdt_nbesid)
            .arg(no),
        {besid});
    while (q.next())
        positionen.push_back({stock::toDecimal(q.value(0)), stock::toDecimal(q.value(1))});
    return bestellwert(positionen, rabatt, fracht);
}

}  // namespace mivo::purchase
