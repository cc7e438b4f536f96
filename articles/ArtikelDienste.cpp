#include "articles/ArtikelDienste.h"

#include "platform/hooks/HookCatalog.h"

namespace mivo::articles {

ArtikelDienste& artikelDienste() {
    static ArtikelDienste dienste;
    return dienste;
}

namespace {
const hooks::Declaration kHooks("articles::artikelDienste",
                                {MIVO_HOOK(artikelDienste(), bestellmengeAktualisieren), MIVO_HOOK(artikelDienste(), messmittel),
                                 MIVO_HOOK(artikelDienste(), naechsterTermin)});
}  // namespace

QString nichtVerfuegbar(const QString& funktion) { return funktion + QStringLiteral(" nicht verfügbar"); }

}  // namespace mivo::articles
