/*
 * Decides from an article's kind, the settings and the user's price rights which pages the form
 * drops and where it opens. The kind is handled first, then the rules that apply across kinds add
 * to the same list, so no later rule brings a page back.
 */
#include "articles/ArtikelSeiten.h"

#include "articles/ArtikelStamm.h"

namespace mivo::articles {

namespace {
// Skips captions already listed, because the rules overlap: a material without bill of material
// and without price rights would otherwise lose "Kalkulation" twice.
void weg(Seitenwahl& w, std::initializer_list<const char*> seiten) {
    for (const char* s : seiten) {
        const QString caption = QString::fromUtf8(s);
        if (!w.entfernt.contains(caption))
            w.entfernt << caption;
    }
}
}  // namespace

Seitenwahl seitenWaehlen(const SeitenRegeln& r) {
    Seitenwahl w;
    // Pages by kind.
    switch (r.kind) {
    case ArtMaterial:
        weg(w, {"Laserkalkulation"});
        // Both settings must agree: materialWieProdukt keeps these pages even when
        // keineStuecklisteBeiMaterial is set.
        if (!r.materialWieProdukt && r.keineStuecklisteBeiMaterial)
            weg(w, {"Lohnkosten", "Stückliste", "Kalkulation"});
        if (!r.rohmaterialFakturieren)
            weg(w, {"VK-Preise"});
        break;
    case ArtProdukt:
    case ArtBaugruppe:
        weg(w, {"Maschinendaten", "Laserkalkulation"});
        break;
    case ArtLaserKalkulation:
        weg(w, {"Beschreibung", "Kategorien", "Vertriebstext", "Stückliste", "Lieferanten", "Kalkulation",
                "Maschinendaten", "Parameter", "Tech. Daten"});
        w.startSeite = QStringLiteral("Laserkalkulation");
        break;
    case ArtLaserteil:
        weg(w, {"Beschreibung", "Stückliste", "Lieferanten", "Kalkulation", "Maschinendaten", "Parameter", "Tech. Daten"});
        w.startSeite = QStringLiteral("Laserkalkulation");
        break;
    case ArtKalkulation:
        weg(w, {"Beschreibung", "Vertriebstext", "Kategorien", "Lieferanten", "Maschinendaten", "Parameter", "Tech. Daten"});
        // A calculation without laser record has no laser page; it always opens on its bill of material.
        if (!r.laserSatz)
            weg(w, {"Laserkalkulation"});
        w.startSeite = QStringLiteral("Stückliste");
        break;
    default:
        break;
    }
    // Scale prices belong to laser parts, and to calculations behind their switch.
    if (r.kind != ArtLaserteil && !(r.kind == ArtKalkulation && r.staffelpreiseKalkulation))
        weg(w, {"Staffelpreise"});
    // Price rights.
    if (r.darfNichtPreis)
        weg(w, {"Kalkulation", "VK-Preise"});
    // Independent of darfNichtPreis: this right alone removes "Lieferanten" and "Kalkulation" but
    // leaves "VK-Preise".
    if (r.darfNichtEkPreis)
        weg(w, {"Lieferanten", "Kalkulation"});
    if (!r.fibu3)
        weg(w, {"Erlöskonten"});
    // Holds for unknown kinds too, which the switch passes through unchanged.
    if (r.kind != ArtLaserteil)
        weg(w, {"Lager"});
    return w;
}

}  // namespace mivo::articles
