#pragma once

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

inline const QString kPrepaymentCheckMissing = QStringLiteral("Vorkassenprüfung nicht verfügbar");

}  // namespace mivo::stock
