/*
 * Holds the one set of desktop services, created on first use, and declares its `zeitraum` hook to
 * the catalogue.
 */
#include "production/calc/Rechendienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::production::calc {

Rechendienste& rechendienste() {
    static Rechendienste d;
    return d;
}

namespace {
const hooks::Declaration kHooks("production::calc::rechendienste", {MIVO_HOOK(rechendienste(), zeitraum)});
}  // namespace

}  // namespace mivo::production::calc
