#include "purchase/Bestellbedarf.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase {

namespace F = mivo::fields;

void bestellbedarfberechnen(db::Database& database, qint64 articleId) {
    namespace A = F::artikel;
    namespace S = F::bestell;
    namespace B = F::bestelldetails;
    if (articleId == 0)
        return;
    const QString no = database.falseLiteral();
    const QVariant summe = database.scalar(
        db::sqlText(u"SELECT SUM(b.{} - b.{}) FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 "
                    u"WHERE b.{} = ? AND b.\"row_deleted\" = %1 AND b.{} = %1 AND s.{} = 10 AND s.{} = %1 AND s.{} = %1 "
                    u"AND b.{} > b.{}",
                    B::bdt_nmenge, B::bdt_nmenge3, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, B::bdt_nartid, B::bdt_lstorno,
                    S::bes_nstatus, S::bes_lerledigt, S::bes_lohne, B::bdt_nmenge, B::bdt_nmenge3)
            .arg(no),
        {articleId});
    const db::Decimal bedarf = summe.isValid() && !summe.isNull() ? gerundet(stock::toDecimal(summe), 3) : gerundet(db::Decimal(), 3);
    const QVariant stored = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::art_nbesbedarf,
                                                        A::kTable, A::art_nid)
                                                .arg(no),
                                            {articleId});
    if (!stored.isValid() || stock::toDecimal(stored) == bedarf)
        return;
    db::DataSession session(database);
    stock::updateRow(session, A::kTable, A::art_nid, articleId, {{A::art_nbesbedarf, db::Value::numeric(bedarf, 3)}});
}

}  // namespace mivo::purchase
