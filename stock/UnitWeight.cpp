/*
 * Holds the one program-wide weight calculator: setUnitWeight replaces it, and until then
 * unitWeight returns an empty function that callers must test before calling it.
 */
#include "stock/UnitWeight.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::stock {

namespace {
UnitWeight& slot() {
    static UnitWeight calculator;
    return calculator;
}
}  // namespace

void setUnitWeight(UnitWeight calculator) { slot() = std::move(calculator); }
const UnitWeight& unitWeight() { return slot(); }

namespace {
const hooks::Declaration kHooks("stock", {{"unitWeight", [] { return static_cast<bool>(unitWeight()); }}});
}  // namespace

}  // namespace mivo::stock
