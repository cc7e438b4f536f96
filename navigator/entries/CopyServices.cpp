/*
 * Keeps the one set of copy services for the whole program: setCopyServices replaces it as a
 * whole, and copyServices hands out a reference to it.
 */
#include "navigator/entries/CopyServices.h"

#include "articles/ArtikelDienste.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::navigator::entries {

namespace {
// A static inside the function exists from its first use, so kHooks can refer to it whatever the
// order of static initialisation.
CopyServices& registered() {
    static CopyServices services;
    return services;
}
}  // namespace

void setCopyServices(CopyServices services) { registered() = std::move(services); }
const CopyServices& copyServices() { return registered(); }

namespace {
const hooks::Declaration kHooks("navigator::entries::copyServices",
                                {MIVO_HOOK(copyServices(), copycalculation), MIVO_HOOK(copyServices(), posKopieren),
                                 MIVO_HOOK(copyServices(), copyArtikel), MIVO_HOOK(copyServices(), preisSuchen),
                                 MIVO_HOOK(copyServices(), journal)});
}  // namespace

QString serviceMissingText(const QString& name) { return articles::nichtVerfuegbar(name); }

}  // namespace mivo::navigator::entries
