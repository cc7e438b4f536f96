#pragma once

#include "office/Terminserie.h"

#include <QDate>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::office {

// The live series rows of live tasks, read once.
std::vector<Serienregel> alleSerien(db::Database& db);

// `serientermine(day)`: the tasks whose series has an occurrence on the day, in task order.
std::vector<qint64> serientermine(db::Database& db, const QDate& tag);
std::vector<qint64> serientermine(const std::vector<Serienregel>& serien, const QDate& tag);

}  // namespace mivo::office
