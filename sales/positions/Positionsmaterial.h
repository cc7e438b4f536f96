#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// What the material text of a position is worked out from: the position as the form holds it.
struct Materialquelle {
    qint64 adt_nid = 0;
    QString cmaterial;
    bool lmatman = false;
    qint64 nartid3 = 0, nartid2 = 0;
};

// The material text shown in the position form's material box; the order bill-of-material
// outputs fill it. Without it the box shows the stored text.
using Materialtextdienst = std::function<QString(db::Database&, const Materialquelle&)>;
void setMaterialtextdienst(Materialtextdienst dienst);
const Materialtextdienst& materialtextdienst();

}  // namespace mivo::sales
