#pragma once

#include "navigator/lists/ResultSet.h"

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// Lists over outside views ("ANSICHT_…", type -99999): their rows come from the view's own
// reading statement over its named connection, not from a list query; they have no id column.
bool istAnsicht(const QString& table);
// The rows of the view; throws ListError with the German reason when it cannot be read.
ResultSet ansichtsliste(db::Database& db, const QString& name);

}  // namespace mivo::navigator::lists
