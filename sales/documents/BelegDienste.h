#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {

// Routines of the office integration that the document save reaches. The office subsystem
// registers them; until then the save tells the user the function is not available and goes on.
struct BelegDienste {
    // `elostruktur`: the archive folder structure of a sales document (kind 4) or address (kind 1).
    std::function<void(db::DataSession&, qint64 id, int art)> elostruktur;
};

void setBelegDienste(BelegDienste dienste);
const BelegDienste& belegDienste();

}  // namespace mivo::sales
