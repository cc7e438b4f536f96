/*
 * Turns the sales factors along a line's parent chain into one total surcharge rate for a price.
 * calculateAddition collects the rates with getAddition, appends the cost factors its caller
 * passes, which kostenfaktoren can supply from the database, and compounds them in that order.
 */
#include "articles/Zuschlag.h"

#include "articles/Rechnen.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QVariant>

namespace mivo::articles {

namespace F = mivo::fields;
using namespace rechnen;

void getAddition(const std::vector<ZuschlagGlied>& lines, qint64 nstuid, std::vector<Decimal>& rates) {
    std::vector<qint64> seen;  // a damaged chain that loops ends where it closes
    for (qint64 id = nstuid; id > 0;) {
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            return;
        seen.push_back(id);
        const auto it = std::find_if(lines.begin(), lines.end(), [id](const ZuschlagGlied& g) { return g.stuNid == id; });
        if (it == lines.end())
            return;
        // The factor 1.15 becomes the rate 0.15; a factor of 0 adds no rate, but the climb still
        // goes on to the parent.
        if (!it->kalk1.isZero())
            rates.push_back(runden(sub(it->kalk1, zahl(1)), 4));
        id = it->parent;
    }
}

Decimal calculateAddition(const std::vector<ZuschlagGlied>& lines, qint64 nstuid, const Decimal& nprice,
                          const std::vector<Decimal>& kostenfaktoren) {
    std::vector<Decimal> rates;
    getAddition(lines, nstuid, rates);
    rates.insert(rates.end(), kostenfaktoren.begin(), kostenfaktoren.end());
    if (rates.empty() || nprice.isZero())
        return Decimal();
    Decimal p = nprice;
    // Each step rounds to cents, so the order can matter: 10.00 with rates 0.1 and 0.05 goes to
    // 11.00, then 11.55, and the result is 0.155.
    for (const Decimal& r : rates)
        p = runden(mul(p, add(zahl(1), r)), 2);
    return runden(div(div(sub(p, nprice), div(nprice, zahl(100))), zahl(100)), 4);
}

std::vector<Decimal> kostenfaktoren(db::Database& db, qint64 nartid) {
    std::vector<Decimal> out;
    if (nartid == 0)
        return out;
    namespace K = F::kalkpara;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}",
                                      K::kal_npara1, K::kal_npara2, K::kal_npara3, K::kal_npara4, K::kal_npara5,
                                      K::kal_npara6, K::kTable, K::kal_nartid, K::kal_nid)
                              .arg(db.falseLiteral()),
                          {nartid});
    // Only the row with the lowest kal_nid counts; a value of 12.5 in it gives the rate 0.125.
    if (!q.next())
        return out;
    for (int i = 0; i < 6; ++i) {
        const auto v = Decimal::parse(q.value(i).toString());
        if (v && !v->isZero())
            out.push_back(runden(div(*v, zahl(100)), 4));
    }
    return out;
}

}  // namespace mivo::articles
