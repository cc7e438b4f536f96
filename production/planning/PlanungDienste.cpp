/*
 * Keeps one set of planning callbacks for the process, which the setter replaces whole, and
 * declares its four entries as hooks; the function-local static is built on first use, so static
 * initialisers can reach it in any order.
 */
#include "production/planning/PlanungDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::production::planning {

namespace {
PlanungDienste& registered() {
    static PlanungDienste d;
    return d;
}
}  // namespace

void setPlanungDienste(PlanungDienste dienste) { registered() = std::move(dienste); }
const PlanungDienste& planungDienste() { return registered(); }

namespace {
const hooks::Declaration kHooks("sales::planungDienste",
                                {MIVO_HOOK(planungDienste(), kapazitaet), MIVO_HOOK(planungDienste(), istkapa),
                                 MIVO_HOOK(planungDienste(), konfliktliste), MIVO_HOOK(planungDienste(), verteilen)});
}  // namespace

}  // namespace mivo::production::planning
