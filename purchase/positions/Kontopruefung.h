#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::positions {

// Leaving "Aufwandskonto": an account that names a tax kind other than the kind of the
// document's VAT rate (0 without one) is refused with the message; false then, and the caller
// clears the field. An empty or unknown account passes.
bool aufwandskontoPruefen(db::Database& database, const QString& konto, qint64 besid);

}  // namespace mivo::purchase::positions
