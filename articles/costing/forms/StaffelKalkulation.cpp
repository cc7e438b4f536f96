/*
 * Supplies the price costing for quantity breaks as a hook in `artikelPreisDienste()`. `neuKalk`
 * picks the route by the article's `art_nfert`: 3 or 5 is costed by a `KostenKalkulation` made on
 * the spot, and other values go through the one owned by the form's costing page. Both routes
 * first check that the routines they need are registered. An empty result means that no price was
 * computed and that the user has been told why.
 */
#include "articles/costing/forms/StaffelKalkulation.h"

#include "articles/ArtikelDienste.h"
#include "articles/KalkDienste.h"
#include "articles/KalkRefresh.h"
#include "articles/costing/forms/KalkulationSeite.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelNeuKalk.h"
#include "articles/forms/ArtikelSeiten.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"

namespace mivo::articles::costing {

namespace {

// A routine the costing needs is missing: told before anything is computed, so no tier gets a
// price of 0 that no costing gave.
bool fehlt(bool da, const char* routine) {
    // True means missing, so callers can chain the checks with `||` and stop at the first gap with
    // a single message.
    if (!da)
        frame::basemsgbox(nichtVerfuegbar(QString::fromUtf8(routine)), frame::ButtonsOk | frame::IconExclamation);
    return !da;
}

std::optional<Decimal> neuKalk(ArtikelSeitenKontext& k, const Decimal& menge, int staffel) {
    const db::Cursor* a = k.artikel(false);
    const int art = a ? a->value(QString::fromUtf8(fields::artikel::art_nfert)).toInt() : 0;
    const KalkDienste& d = kalkDienste();
    if (art == 3 || art == 5) {
        if (fehlt(bool(d.laserPreis), "Laserkalkulation"))
            return std::nullopt;
        KostenKalkulation ohneSeite(k.form.session(), k.artnid);
        return ohneSeite.neukalk(menge, staffel, true);
    }
    if (fehlt(bool(d.matKalkulieren), "mat_kalkulieren") || fehlt(bool(d.zeitKalkulieren), "zeit_kalkulieren") ||
        fehlt(bool(d.kalkzuschlaege), "kalkzuschläge"))
        return std::nullopt;
    // Each step of this chain may yield null: another form class, no page frame, or a page that is
    // not a container around a `KalkulationSeite`. They all end in the message below instead of a
    // price.
    auto* form = qobject_cast<ArtikelForm*>(&k.form);
    KalkulationSeite* seite = nullptr;
    if (form && form->seiten)
        if (auto* c = qobject_cast<ContainerSeite*>(form->seiten->aufbauen(QStringLiteral("Kalkulation"))))
            seite = dynamic_cast<KalkulationSeite*>(c->container());
    if (seite)
        return seite->kalkulation().neukalk(menge, staffel, true);
    frame::basemsgbox(QStringLiteral("Dieser Artikel hat keine Kalkulation, aus der die Staffelpreise berechnet werden können."),
                      frame::ButtonsOk | frame::IconExclamation);
    return std::nullopt;
}

}  // namespace

void registerStaffelKalkulation() { artikelPreisDienste().neuKalk = neuKalk; }

}  // namespace mivo::articles::costing
