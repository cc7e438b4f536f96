#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QVariant>

namespace mivo::stock::levels {

// A column read by plain SQL as the field holds it: a date (the stored empty date and NULL
// give an invalid one; PostgreSQL dates come as text), a number (NULL gives 0).
QDate gelesenesDatum(const QVariant& v);
db::Decimal geleseneZahl(const QVariant& v);

}  // namespace mivo::stock::levels
