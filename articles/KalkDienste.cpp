/*
 * Keeps one table of costing routines for the whole process and declares its six entries to the
 * hook catalogue.
 */
#include "articles/KalkDienste.h"

#include "articles/ArtikelDienste.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::articles {

namespace {
// Built on the first call, so it can be used during static initialisation, as by kHooks below.
KalkDienste& registry() {
    static KalkDienste d;
    return d;
}
}  // namespace

// Replaces the whole table: a routine left empty in the argument becomes unregistered.
void setKalkDienste(KalkDienste dienste) { registry() = std::move(dienste); }
const KalkDienste& kalkDienste() { return registry(); }

namespace {
const hooks::Declaration kHooks("articles::kalkDienste",
                                {MIVO_HOOK(kalkDienste(), matKalkulieren), MIVO_HOOK(kalkDienste(), zeitKalkulieren),
                                 MIVO_HOOK(kalkDienste(), kalkulieren), MIVO_HOOK(kalkDienste(), kalkzuschlaege),
                                 MIVO_HOOK(kalkDienste(), laserPreis), MIVO_HOOK(kalkDienste(), laserKalkulation)});
}  // namespace

DienstFehlt::DienstFehlt(const QString& funktion)
    : std::runtime_error(nichtVerfuegbar(funktion).toStdString()) {}

}  // namespace mivo::articles
