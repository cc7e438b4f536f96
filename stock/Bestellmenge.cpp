/*
 * Sums an article's open purchase quantity afresh, compares it with the stored one and writes it
 * through the session only when they differ.
 */
#include "stock/Bestellmenge.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/StockRecords.h"
#include "stock/StockTotals.h"
#include "schema/Fields.h"

namespace mivo::stock {

namespace A = mivo::fields::artikel;

void bestellmengeAktualisieren(db::DataSession& session, qint64 articleId) {
    if (articleId == 0)
        return;
    db::Database& database = session.database();
    // The call sums other totals too; only the ordered quantity is used here.
    const db::Decimal ordered = stock::recomputeTotals(database, articleId).nbestellt;
    // Without a valid stored value the comparison is skipped and the update is issued.
    const QVariant stored =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nbestellt, A::kTable, A::art_nid), {articleId});
    // An unchanged quantity writes nothing: no stamp and no history for a page that was only shown.
    if (stored.isValid() && stock::toDecimal(stored) == ordered)
        return;
    session.updateWhere(QString::fromUtf8(A::kTable), {{QString::fromUtf8(A::art_nbestellt), ordered.toString()}},
                        db::sqlText(u"{} = ?", A::art_nid), {articleId});
}

}  // namespace mivo::stock
