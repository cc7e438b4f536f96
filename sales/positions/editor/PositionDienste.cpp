/*
 * Holds the process-wide table of callbacks through which the position editor reaches routines
 * registered from above, and declares its entries to the hook catalogue.
 */
#include "sales/positions/editor/PositionDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::sales {

namespace {
// Built on first use, so the table already exists when a static initializer such as kHooks asks
// for it.
PositionDienste& registered() {
    static PositionDienste d;
    return d;
}
}  // namespace

// Replaces the table as a whole: a field left empty in `dienste` also clears what was registered
// there before.
void setPositionDienste(PositionDienste dienste) { registered() = std::move(dienste); }
const PositionDienste& positionDienste() { return registered(); }

namespace {
// Kept by hand: a field added to PositionDienste is declared to the catalogue only once it is
// named here.
const hooks::Declaration kHooks(
    "sales::positionDienste",
    {MIVO_HOOK(positionDienste(), posKopieren), MIVO_HOOK(positionDienste(), posPruefen),
     MIVO_HOOK(positionDienste(), soldfertBerechnen), MIVO_HOOK(positionDienste(), posschritte),
     MIVO_HOOK(positionDienste(), druckdefinition), MIVO_HOOK(positionDienste(), kalkulationsformular),
     MIVO_HOOK(positionDienste(), laserteilOrdner), MIVO_HOOK(positionDienste(), staffelpreise),
     MIVO_HOOK(positionDienste(), seriennummerWaehlen), MIVO_HOOK(positionDienste(), seriennummer),
     MIVO_HOOK(positionDienste(), positionOeffnen), MIVO_HOOK(positionDienste(), artikelOrdnerWaehlen),
     MIVO_HOOK(positionDienste(), artikelNeu), MIVO_HOOK(positionDienste(), kalkloeschen),
     MIVO_HOOK(positionDienste(), eintragsOrdner), MIVO_HOOK(positionDienste(), seriennummerFormular),
     MIVO_HOOK(positionDienste(), quellpositionWaehlen), MIVO_HOOK(positionDienste(), textWaehlen),
     MIVO_HOOK(positionDienste(), navigatorWaehlen), MIVO_HOOK(positionDienste(), navigatorMehrfachWaehlen),
     MIVO_HOOK(positionDienste(), ausdruck), MIVO_HOOK(positionDienste(), montagezeiterfassen),
     MIVO_HOOK(positionDienste(), textBearbeiten), MIVO_HOOK(positionDienste(), konstruktion)});
}  // namespace

}  // namespace mivo::sales
