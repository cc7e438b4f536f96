#pragma once

#include <QStringList>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::materials {

// The notes typed on earlier cost lines, each once, for the completion of "Notiz".
QStringList notizvorschlaege(db::Database& db);

}  // namespace mivo::purchase::materials
