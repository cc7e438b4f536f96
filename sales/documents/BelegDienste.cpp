#include "sales/documents/BelegDienste.h"

namespace mivo::sales {

namespace {
BelegDienste& registered() {
    static BelegDienste d;
    return d;
}
}  // namespace

void setBelegDienste(BelegDienste dienste) { registered() = std::move(dienste); }
const BelegDienste& belegDienste() { return registered(); }

}  // namespace mivo::sales
