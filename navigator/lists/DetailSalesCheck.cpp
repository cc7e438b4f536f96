// The memory that keeps moving through a sales list cheap: a document's positions are checked
// once when the user moves onto it, not again within 10 seconds.
#include "platform/db/DataSession.h"
#include "sales/followup/PosPruefen.h"
#include "navigator/lists/DetailSales.h"
#include "navigator/lists/TypeCodes.h"

#include <exception>

namespace mivo::navigator::lists {

bool checkedKind(int typeCode) { return isOneOf(typeCode, {11, 14, 13, 114, 1111, 214, 2011, 1414}); }

PositionChecks& positionChecks() {
    static PositionChecks checks;
    return checks;
}

void PositionChecks::consider(db::Database* db, qint64 document, bool mainWindow) {
    if (document == current_)
        return;  // the same document rebuilt (a tick, a refresh): no new check
    current_ = document;
    if (!mainWindow || !db)
        return;
    const QDateTime now = clock ? clock() : QDateTime::currentDateTimeUtc();
    if (const auto it = checked_.constFind(document); it != checked_.constEnd() && it->msecsTo(now) < 10000)
        return;
    try {
        if (check) {
            check(*db, document);
        } else {
            db::DataSession session(*db);
            sales::followup::pos_pruefen(session, document, 0);
        }
    } catch (const std::exception&) {
        return;  // the positions show as stored; the next visit checks again
    }
    checked_.insert(document, now);
}

}  // namespace mivo::navigator::lists
