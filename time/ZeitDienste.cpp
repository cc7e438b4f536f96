/*
 * Holds one process-wide set of time functions that callers reach without knowing who supplies
 * them, and declares its members to the hook catalogue.
 */
#include "time/ZeitDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::time {

namespace {
ZeitDienste& registry() {
    // Created on first use, so it exists even when another static initialiser asks for it.
    static ZeitDienste d;
    return d;
}
}  // namespace

// Replaces the whole set: a member left empty in `dienste` becomes empty here, and calling it
// throws std::bad_function_call.
void setZeitDienste(ZeitDienste dienste) { registry() = std::move(dienste); }
const ZeitDienste& zeitDienste() { return registry(); }

namespace {
const hooks::Declaration kHooks("time::zeitDienste",
                                {MIVO_HOOK(zeitDienste(), wotag), MIVO_HOOK(zeitDienste(), pauseBerechnen),
                                 MIVO_HOOK(zeitDienste(), rundzeit), MIVO_HOOK(zeitDienste(), zeitenWerdenGerundet),
                                 MIVO_HOOK(zeitDienste(), checkurlaub), MIVO_HOOK(zeitDienste(), checkurlaubVorrat),
                                 MIVO_HOOK(zeitDienste(), getTime),
                                 MIVO_HOOK(zeitDienste(), ueberstd), MIVO_HOOK(zeitDienste(), perlohn),
                                 MIVO_HOOK(zeitDienste(), perlohnPruefen),
                                 MIVO_HOOK(zeitDienste(), ueberstundenZuschlagNeu)});
}  // namespace

}  // namespace mivo::time
