/*
 * Keeps one replaceable calculator and declares it to the hook catalogue, whose check asks whether
 * one is set. The function-local static exists from its first use, whatever the order of static
 * initialisation.
 */
#include "purchase/UnitWeight.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::purchase {

namespace {
UnitWeight& slot() {
    static UnitWeight calculator;
    return calculator;
}
}  // namespace

void setUnitWeight(UnitWeight calculator) { slot() = std::move(calculator); }
const UnitWeight& unitWeight() { return slot(); }

namespace {
const hooks::Declaration kHooks("purchase", {{"unitWeight", [] { return static_cast<bool>(unitWeight()); }}});
}  // namespace

}  // namespace mivo::purchase
