#include "schema/LastTurnover.h"

#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::schema {

namespace F = mivo::fields;

QString lastTurnoverSql(const QString& address) {
    return db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = %1 AND {} = 13 AND {} = ? AND \"row_deleted\" = ?",
                       F::auftrag::auf_deing, F::auftrag::kTable, F::auftrag::auf_nadrid, F::auftrag::auf_nstatus,
                       F::auftrag::auf_lstorno)
        .arg(address);
}

}  // namespace mivo::schema
