/*
 * Keeps one process-wide set of office routines that setBelegDienste replaces as a whole and
 * belegDienste hands out by reference, and declares elostruktur as a hook.
 */
#include "sales/documents/BelegDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::sales {

namespace {
BelegDienste& registered() {
    static BelegDienste d;
    return d;
}
}  // namespace

void setBelegDienste(BelegDienste dienste) { registered() = std::move(dienste); }
const BelegDienste& belegDienste() { return registered(); }

namespace {
const hooks::Declaration kHooks("sales::belegDienste", {MIVO_HOOK(belegDienste(), elostruktur)});
}  // namespace

}  // namespace mivo::sales
