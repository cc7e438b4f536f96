#include "purchase/Abrufmengen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "purchase/Betraege.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

namespace mivo::purchase {

namespace B = mivo::fields::bestelldetails;

void abrufmengeAktualisieren(db::DataSession& session, qint64 parentBdtid) {
    if (parentBdtid == 0)
        return;
    db::Database& database = session.database();
    const QVariant summe = database.scalar(
        db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1", B::bdt_nmenge, B::kTable,
                    B::bdt_nparent, B::bdt_nid)
            .arg(database.falseLiteral()),
        {parentBdtid, parentBdtid});
    const db::Decimal menge = summe.isNull() || !summe.isValid() ? db::Decimal() : gerundet(stock::toDecimal(summe), 3);
    stock::updateRow(session, B::kTable, B::bdt_nid, parentBdtid, {{B::bdt_nmenge3, db::Value::numeric(menge, 3)}});
}

}  // namespace mivo::purchase
