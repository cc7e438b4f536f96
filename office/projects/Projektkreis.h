#pragma once

#include <QtGlobal>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::office::projects {

// The project first, then its sub-projects (kind 777 naming it in `auf_nprojekt`), as stored.
std::vector<qint64> projektUndUnterprojekte(db::Database& database, qint64 projekt);

// Whether any sales record (a sub-project or a document of the project) names the project in
// `auf_nprojekt`.
bool hatProjektbelege(db::Database& database, qint64 projekt);

}  // namespace mivo::office::projects
