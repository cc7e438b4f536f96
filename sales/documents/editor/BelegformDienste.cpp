/*
 * Keeps one program-wide set of form services, handed out by reference, and declares its members
 * to the hook catalogue. Setting the services replaces the whole set, so a caller that wants to
 * add one must start from a copy of the current set or the others are lost.
 */
#include "sales/documents/editor/BelegformDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::sales {

namespace {
BelegformDienste& registered() {
    // Built on first use, so code that runs during static initialisation can already reach it.
    static BelegformDienste d;
    return d;
}
}  // namespace

void setBelegformDienste(BelegformDienste dienste) { registered() = std::move(dienste); }
const BelegformDienste& belegformDienste() { return registered(); }

namespace {
// A service added to the struct needs its own entry here to be part of the declaration.
const hooks::Declaration kHooks(
    "sales::belegformDienste",
    {MIVO_HOOK(belegformDienste(), skonto), MIVO_HOOK(belegformDienste(), anschrift), MIVO_HOOK(belegformDienste(), texte),
     MIVO_HOOK(belegformDienste(), shownotes), MIVO_HOOK(belegformDienste(), createstammauftrag),
     MIVO_HOOK(belegformDienste(), tobit), MIVO_HOOK(belegformDienste(), kapaSpeichern),
     MIVO_HOOK(belegformDienste(), adresseWaehlen), MIVO_HOOK(belegformDienste(), aussenSql),
     MIVO_HOOK(belegformDienste(), positionSchnell), MIVO_HOOK(belegformDienste(), posausfert),
     MIVO_HOOK(belegformDienste(), musterpos), MIVO_HOOK(belegformDienste(), schaetzzeit),
     MIVO_HOOK(belegformDienste(), konstruktionsMenue), MIVO_HOOK(belegformDienste(), neueAdresse),
     MIVO_HOOK(belegformDienste(), offeneRechnungen), MIVO_HOOK(belegformDienste(), textBearbeiten),
     MIVO_HOOK(belegformDienste(), gettext), MIVO_HOOK(belegformDienste(), kundenOrdnerWaehlen),
     MIVO_HOOK(belegformDienste(), neueAdresseErfassen), MIVO_HOOK(belegformDienste(), adressePicken),
     MIVO_HOOK(belegformDienste(), inputtransport), MIVO_HOOK(belegformDienste(), wiedervorlage)});
}  // namespace

}  // namespace mivo::sales
