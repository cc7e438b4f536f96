#include "purchase/UnitWeight.h"

namespace mivo::purchase {

namespace {
UnitWeight& slot() {
    static UnitWeight calculator;
    return calculator;
}
}  // namespace

void setUnitWeight(UnitWeight calculator) { slot() = std::move(calculator); }
const UnitWeight& unitWeight() { return slot(); }

}  // namespace mivo::purchase
