/*
 * Keeps one set of services for the whole process in a function-local static, which is created on
 * first use and so is ready even during static initialisation.
 */
#include "sales/projectcalc/ProjektkalkDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::sales::projectcalc {

namespace {
ProjektkalkDienste& registry() {
    static ProjektkalkDienste d;
    return d;
}
const hooks::Declaration kHooks("sales::projectcalc::projektkalkDienste", {MIVO_HOOK(projektkalkDienste(), projektStunden)});
}  // namespace

void setProjektkalkDienste(ProjektkalkDienste dienste) { registry() = std::move(dienste); }
const ProjektkalkDienste& projektkalkDienste() { return registry(); }

}  // namespace mivo::sales::projectcalc
