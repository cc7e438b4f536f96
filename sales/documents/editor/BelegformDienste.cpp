#include "sales/documents/editor/BelegformDienste.h"

namespace mivo::sales {

namespace {
BelegformDienste& registered() {
    static BelegformDienste d;
    return d;
}
}  // namespace

void setBelegformDienste(BelegformDienste dienste) { registered() = std::move(dienste); }
const BelegformDienste& belegformDienste() { return registered(); }

}  // namespace mivo::sales
