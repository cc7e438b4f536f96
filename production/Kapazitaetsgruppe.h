#pragma once

#include <QtGlobal>

namespace mivo::db {
class Database;
}

namespace mivo::production {

inline constexpr int kTypKapazitaetsgruppe = 39;

// Whether the capacity group exists; a missing one is written to the error log as
// "Gruppe nicht gefunden" (the week dialog then does not open).
bool kapazitaetsgruppeDa(db::Database& db, qint64 gruppe);

}  // namespace mivo::production
