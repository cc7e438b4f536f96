#include "purchase/positions/Artikelanlage.h"

#include "articles/bom/Fremdleistungen.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/rights/Rights.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::purchase::positions {

namespace {

ArtikelanlageWege& registry() {
    static ArtikelanlageWege w;
    return w;
}

const hooks::Declaration kHooks("purchase::positions::artikelanlageWege",
                                {MIVO_HOOK(artikelanlageWege(), ordner), MIVO_HOOK(artikelanlageWege(), artikelform)});

struct OrdnerSchluessel {
    QString vorher = frame::appContext().nav.akt_ckey;
    ~OrdnerSchluessel() { frame::appContext().nav.akt_ckey = vorher; }
};

}  // namespace

void setArtikelanlageWege(ArtikelanlageWege wege) { registry() = std::move(wege); }
const ArtikelanlageWege& artikelanlageWege() { return registry(); }

qint64 neuerArtikel(qint64 bdtid) {
    const ArtikelanlageWege& w = artikelanlageWege();
    if (!w.ordner || !w.artikelform) {
        frame::nichtVerfuegbar(!w.ordner ? "ordner" : "artikelform", QStringLiteral("Die Artikelanlage ist nicht verfügbar."),
                               frame::IconStop);
        return 0;
    }
    OrdnerSchluessel schluessel;
    const std::optional<ArtikelOrdner> o = w.ordner();
    if (!o)
        return 0;
    if (o->ckey.trimmed().isEmpty() || o->nid == 0) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
        return 0;
    }
    frame::appContext().nav.akt_ckey = o->ckey.trimmed();
    if (!frame::berechtigung(o->ckey.trimmed(), 1)) {
        frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop, QStringLiteral("Keine Berechtigung"));
        return 0;
    }
    return std::max<qint64>(0, w.artikelform(o->nid, articles::bom::artikelartNachOrdnertyp(o->ntyp), bdtid));
}

}  // namespace mivo::purchase::positions
