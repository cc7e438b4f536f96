#include "sales/outside/Ausschreibung.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::sales::outside {

namespace {
Ausschreibungsleser& registriert() {
    static Ausschreibungsleser l;
    return l;
}
const hooks::Declaration kHooks("sales::outside::ausschreibung", {{"gaeb2", [] { return static_cast<bool>(registriert()); }}});
}  // namespace

void setAusschreibungsleser(Ausschreibungsleser leser) { registriert() = std::move(leser); }
const Ausschreibungsleser& ausschreibungsleser() { return registriert(); }

}  // namespace mivo::sales::outside
