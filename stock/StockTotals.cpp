/*
 * Derives an article's stock on hand and open purchase quantity from the parcel and order records,
 * and separately reads the totals stored on the article row. recomputeTotals only returns its
 * figures; storing them is up to the caller. bestandspruefung uses the stored columns, so it
 * reflects new parcels only once the article row has been updated.
 */
#include "stock/StockTotals.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "articles/Rechnen.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

namespace mivo::stock {

namespace F = mivo::fields;

namespace {
// A sum read back as the quantity fields keep it: three decimals (SQLite adds as REAL).
db::Decimal quantity(const QVariant& v) {
    // SUM over no rows is NULL, which counts as 0 here.
    return v.isNull() || !v.isValid() ? db::Decimal() : toDecimal(v).rescaled(3).value_or(db::Decimal());
}
}  // namespace

StockTotals recomputeTotals(db::Database& database, qint64 articleId) {
    namespace A = F::artlager;
    namespace P = F::lagerplatz;
    namespace B = F::bestelldetails;
    namespace S = F::bestell;
    const QString no = database.falseLiteral();
    // Both sums in one statement: the routine recomputes them after every posting.
    static const QString sql = db::sqlText(
        u"SELECT (SELECT SUM(a.{}) FROM {} a JOIN {} p ON p.{} = a.{} AND p.\"row_deleted\" = %1 "
        u"WHERE a.{} = ? AND a.\"row_deleted\" = %1 AND a.{} = %1), "
        u"(SELECT SUM(b.{} - b.{}) FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 "
        u"WHERE b.{} = ? AND b.\"row_deleted\" = %1 AND b.{} = %1 AND s.{} = 0 AND b.{} > b.{})",
        A::ala_nbestand, A::kTable, P::kTable, P::lpl_nid, A::ala_nlagid, A::ala_nartid, A::ala_lrest,  //
        B::bdt_nmenge, B::bdt_nmenge2, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nartid, B::bdt_lstorno,
        S::bes_nstatus, B::bdt_nmenge, B::bdt_nmenge2);
    StockTotals t;
    QSqlQuery& q = database.execCached(sql.arg(no), {articleId, articleId});
    if (q.next()) {
        t.nbestand = quantity(q.value(0));
        t.nbestellt = quantity(q.value(1));
    }
    // The cached statement is shared through a reference, so it is released before anyone runs it
    // again.
    q.finish();
    return t;
}

db::Decimal bestandspruefung(db::Database& database, qint64 articleId) {
    namespace A = F::artikel;
    if (articleId == 0)
        return {};
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::art_nbestand,
                                            A::art_nreserviert, A::kTable, A::art_nid)
                                    .arg(database.falseLiteral()),
                                {articleId});
    if (!q.next())
        return {};
    return articles::rechnen::sub(db::storedDecimal(q.value(0)), db::storedDecimal(q.value(1)));
}

}  // namespace mivo::stock
