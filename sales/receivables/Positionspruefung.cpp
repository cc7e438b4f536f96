#include "sales/receivables/Positionspruefung.h"

namespace mivo::sales::offene {

namespace {
Positionspruefung& registriert() {
    static Positionspruefung p;
    return p;
}
}  // namespace

void setPositionspruefung(Positionspruefung pruefung) { registriert() = std::move(pruefung); }
const Positionspruefung& positionspruefung() { return registriert(); }

}  // namespace mivo::sales::offene
