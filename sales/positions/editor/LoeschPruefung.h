#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// What has already been booked on a position and makes deleting it questionable, one German
// line per finding in the order they are asked: purchase orders, material, production times,
// stock movements, day plans. Empty when nothing is booked.
QStringList loeschBefunde(db::Database& database, qint64 adtid);

// Asks, when there are findings, whether the position numbered `nummer` is to be deleted all the
// same (Yes/No). True when it may be deleted.
bool loeschenBestaetigt(db::Database& database, qint64 adtid, const QString& nummer);

}  // namespace mivo::sales
