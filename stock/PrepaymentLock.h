#pragma once

#include "frame/dialogs/NichtVerfuegbar.h"

#include <QString>

#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::stock {

// The prepayment lock of a sales document (AuftragDurchVorkasseGesperrt): true when the
// document may not be processed before its prepayment is paid; with `tell` the lock reports a
// locked document to the user itself. The sales side registers it; until then a posting on a
// sales position is refused, since nobody can say it may go through.
using PrepaymentLock = std::function<bool(db::Database& database, qint64 documentId, bool tell)>;

void setPrepaymentLock(PrepaymentLock lock);
const PrepaymentLock& prepaymentLock();

// The refusal while no lock is registered; the support log names the missing hook.
inline QString prepaymentCheckMissing() {
    return frame::nichtVerfuegbarText("prepaymentLock", QStringLiteral("Vorkassenprüfung nicht verfügbar"));
}

}  // namespace mivo::stock
