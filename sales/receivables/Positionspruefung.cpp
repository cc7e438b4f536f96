/*
 * Holds the one registered position check for the whole program and declares its two functions as
 * hooks.
 */
#include "sales/receivables/Positionspruefung.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::sales::offene {

namespace {
Positionspruefung& registriert() {
    // Created on first use, so it also exists when reached during static initialisation, as by
    // `kHooks` below.
    static Positionspruefung p;
    return p;
}
}  // namespace

void setPositionspruefung(Positionspruefung pruefung) { registriert() = std::move(pruefung); }
const Positionspruefung& positionspruefung() { return registriert(); }

namespace {
const hooks::Declaration kHooks("sales::offene::positionspruefung",
                                {MIVO_HOOK(positionspruefung(), tabellen), MIVO_HOOK(positionspruefung(), stichtag)});
}  // namespace

}  // namespace mivo::sales::offene
