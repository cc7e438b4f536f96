#include "sales/positions/Positionsmaterial.h"

#include "platform/hooks/HookCatalog.h"

#include <utility>

namespace mivo::sales {

namespace {
Materialtextdienst& registriert() {
    static Materialtextdienst dienst;
    return dienst;
}
const hooks::Declaration kHooks("sales", {{"materialtext", [] { return static_cast<bool>(materialtextdienst()); }}});
}  // namespace

void setMaterialtextdienst(Materialtextdienst dienst) { registriert() = std::move(dienst); }
const Materialtextdienst& materialtextdienst() { return registriert(); }

}  // namespace mivo::sales
