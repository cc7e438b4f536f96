/*
 * Runs a customer-specific import chosen by the beginning of the firm login. The import functions
 * sit in one process-wide set, which setFirmenimporte replaces as a whole. firmenimportFuer turns
 * a login into an enum value, and firmenimportAusfuehren calls the function stored for that value
 * or shows a message when its slot is empty.
 */
#include "articles/bom/Firmenimporte.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::articles::bom {

namespace {
// Built on first use, so code that runs during static initialization can already reach it. It
// starts with empty functions.
Firmenimporte& registry() {
    static Firmenimporte f;
    return f;
}
const hooks::Declaration kHooks("articles::bom::firmenimporte",
                                {MIVO_HOOK(firmenimporte(), stkwisbek), MIVO_HOOK(firmenimporte(), pemdalnord),
                                 MIVO_HOOK(firmenimporte(), pemdalartikel)});
}  // namespace

void setFirmenimporte(Firmenimporte importe) { registry() = std::move(importe); }
const Firmenimporte& firmenimporte() { return registry(); }

std::optional<Firmenimport> firmenimportFuer(const QString& firmalogin) {
    const QString f = firmalogin.trimmed();
    if (f.isEmpty())
        return std::nullopt;
    if (f.startsWith(QStringLiteral("wisbek"), Qt::CaseInsensitive))
        return Firmenimport::Wisbek;
    // Has to be tested before the shorter "pemdal", which is a prefix of it: "Pemdalnord2" would
    // otherwise be taken for Pemdalartikel.
    if (f.startsWith(QStringLiteral("pemdalnord"), Qt::CaseInsensitive))
        return Firmenimport::Pemdalnord;
    if (f.startsWith(QStringLiteral("pemdal"), Qt::CaseInsensitive))
        return Firmenimport::Pemdalartikel;
    return std::nullopt;
}

// The result depends on the kind of import, not on its success: Wisbek and Pemdalnord give true
// even when just the message was shown.
bool firmenimportAusfuehren(Firmenimport welcher, const QString& datei, qint64 artikel) {
    const Firmenimporte& f = firmenimporte();
    switch (welcher) {
    case Firmenimport::Wisbek:
        if (!f.stkwisbek)
            frame::nichtVerfuegbar("stkwisbek", QStringLiteral("Der Stücklistenimport dieser Installation ist nicht verfügbar."),
                                   frame::IconExclamation);
        else
            f.stkwisbek(datei);
        return true;
    case Firmenimport::Pemdalnord:
        if (!f.pemdalnord)
            frame::nichtVerfuegbar("pemdalnord", QStringLiteral("Der Stücklistenimport dieser Installation ist nicht verfügbar."),
                                   frame::IconExclamation);
        else
            f.pemdalnord(datei, artikel);
        return true;
    case Firmenimport::Pemdalartikel:
        if (!f.pemdalartikel)
            frame::nichtVerfuegbar("pemdalartikel", QStringLiteral("Der Artikelimport dieser Installation ist nicht verfügbar."),
                                   frame::IconExclamation);
        else
            f.pemdalartikel(datei);
        return false;
    }
    return false;
}

}  // namespace mivo::articles::bom
