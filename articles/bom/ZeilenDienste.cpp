/*
 * Keeps one program-wide set of callbacks that higher subsystems install for the line operations.
 */
#include "articles/bom/ZeilenDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::articles::bom {

namespace {
// Built on first use, so it is ready for other static initialisers.
ZeilenDienste& registry() {
    static ZeilenDienste d;
    return d;
}
const hooks::Declaration kHooks("articles::bom::zeilenDienste", {MIVO_HOOK(zeilenDienste(), auftragsbestand)});
}  // namespace

void setZeilenDienste(ZeilenDienste dienste) { registry() = std::move(dienste); }
const ZeilenDienste& zeilenDienste() { return registry(); }

}  // namespace mivo::articles::bom
