#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVariantList>
#include <unordered_map>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::statistics {

// The net value `getauftragswert` of every document the subquery `auswahl` (one column: the
// document ids) selects, read in two statements for all of them instead of two per document.
std::unordered_map<qint64, db::Decimal> auftragswerte(db::Database& database, const QString& auswahl, const QVariantList& params);

}  // namespace mivo::exchange::statistics
