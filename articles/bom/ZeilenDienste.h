#pragma once

#include <QtGlobal>

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// What the line operations need of higher subsystems.
struct ZeilenDienste {
    // Recomputes the order-bound quantities of one article (`auftragsbestand`), written through
    // the session inside the caller's transaction.
    std::function<void(db::DataSession&, qint64 artikel)> auftragsbestand;
};

void setZeilenDienste(ZeilenDienste dienste);
const ZeilenDienste& zeilenDienste();

}  // namespace mivo::articles::bom
