#pragma once

#include <QString>

namespace mivo::schema {

// The date of an address's last turnover: the latest document date (auf_deing) of its
// invoices (kind 13) that are not cancelled. One rule for the address form's refresh and the
// update's fill. `address` is the address id in the SQL: a bound mark (default) or a column
// of an outer statement. Bound values after it: false (not cancelled), false (not deleted).
// NULL when the address has no such invoice.
QString lastTurnoverSql(const QString& address = QStringLiteral("?"));

}  // namespace mivo::schema
