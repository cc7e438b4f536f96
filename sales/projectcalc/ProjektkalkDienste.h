#pragma once

#include "platform/db/Decimal.h"

#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::projectcalc {

// The hours booked on a project and its sub-projects for one cost type, with their wage.
struct KostenartStunden {
    qint64 kostenart = 0;
    db::Decimal stunden, lohn;
};

// What the project calculation takes from later subsystems. An empty entry stops the step
// that needs it with "<Funktion> nicht verfügbar" and writes nothing.
struct ProjektkalkDienste {
    // The post-costing's hours and wages per cost type of a project (`nachkalk`).
    std::function<std::vector<KostenartStunden>(db::Database&, qint64 projekt)> projektStunden;
};

void setProjektkalkDienste(ProjektkalkDienste dienste);
const ProjektkalkDienste& projektkalkDienste();

}  // namespace mivo::sales::projectcalc
