#include "sales/positions/editor/PositionDienste.h"

namespace mivo::sales {

namespace {
PositionDienste& registered() {
    static PositionDienste d;
    return d;
}
}  // namespace

void setPositionDienste(PositionDienste dienste) { registered() = std::move(dienste); }
const PositionDienste& positionDienste() { return registered(); }

}  // namespace mivo::sales
