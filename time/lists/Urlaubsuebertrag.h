#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::time::lists {

// `resturlaub(person, month, year)`: makes sure the person's month-12 carry-over record of the
// year before exists (an empty one, as the person form adds it) and changes nothing else.
// Empty, or the German reason the record could not be stored.
QString resturlaub(db::Database& db, qint64 person, int monat, int jahr);

}  // namespace mivo::time::lists
