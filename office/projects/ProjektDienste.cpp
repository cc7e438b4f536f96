#include "office/projects/ProjektDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::office::projects {

namespace {
ProjektDienste& registered() {
    static ProjektDienste d;
    return d;
}
const hooks::Declaration kHooks("office::projects::projektDienste", {MIVO_HOOK(projektDienste(), kundeWaehlen), MIVO_HOOK(projektDienste(), projektSchluessel)});
}  // namespace

void setProjektDienste(ProjektDienste dienste) { registered() = std::move(dienste); }
const ProjektDienste& projektDienste() { return registered(); }

}  // namespace mivo::office::projects
