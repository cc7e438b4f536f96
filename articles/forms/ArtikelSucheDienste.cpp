/*
 * Holds one program-wide set of search routines, replaced as a whole by the setter and handed out
 * by reference, and declares its four routines as hooks under one catalogue name.
 */
#include "articles/forms/ArtikelSucheDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::articles {

namespace {
ArtikelSucheDienste& dienste() {
    // Built on first use, so it is ready whenever registration comes.
    static ArtikelSucheDienste d;
    return d;
}
}  // namespace

void setArtikelSucheDienste(ArtikelSucheDienste d) { dienste() = std::move(d); }
const ArtikelSucheDienste& artikelSucheDienste() { return dienste(); }

namespace {
const hooks::Declaration kHooks("articles::artikelSucheDienste",
                                {MIVO_HOOK(artikelSucheDienste(), ordnerWaehlen), MIVO_HOOK(artikelSucheDienste(), kopieren),
                                 MIVO_HOOK(artikelSucheDienste(), loeschen), MIVO_HOOK(artikelSucheDienste(), erweiterteAuswahl)});
}  // namespace

}  // namespace mivo::articles
