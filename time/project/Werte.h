#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace mivo::time::project {

// A selected moment or date: typed on PostgreSQL, the stored text on SQLite; the empty one
// (year 1 or none) is invalid.
QDateTime zeitpunkt(const QVariant& v);
QDate datum(const QVariant& v);

}  // namespace mivo::time::project
