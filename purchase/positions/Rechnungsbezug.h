#pragma once

#include <QString>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::positions {

// The number of the incoming invoice the user picked for the position; none when it does not
// exist (any more).
std::optional<QString> eingangsrechnungNummer(db::Database& database, qint64 nergid);

}  // namespace mivo::purchase::positions
