/*
 * Hands the stock library a callback to the prepayment check, so stock code can ask it indirectly.
 */
#include "sales/documents/Registration.h"

#include "stock/PrepaymentLock.h"
#include "sales/documents/Vorkasse.h"

namespace mivo::sales {

void registerDocumentServices() {
    stock::setPrepaymentLock(
        [](db::Database& database, qint64 id, bool tell) { return auftragDurchVorkasseGesperrt(database, id, tell); });
}

}  // namespace mivo::sales
