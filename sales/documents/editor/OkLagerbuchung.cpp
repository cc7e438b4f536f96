/*
 * Reads four global switches and derives from them, the document kind and two dates whether stock
 * is issued, received or left alone.
 */
#include "sales/documents/editor/OkLagerbuchung.h"

#include "frame/core/GlobalSettings.h"
#include "sales/documents/editor/SalesDocument.h"

namespace mivo::sales {

namespace {
bool an(const char* key) {
    return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == u"1";
}
}  // namespace

LagerbuchungSchalter lagerbuchungSchalter() {
    LagerbuchungSchalter s;
    s.lagerbuchenangebot = an("lagerbuchenangebot");
    s.lagerbuchenrechnung = an("lagerbuchenrechnung");
    s.keinlagerbuchen = an("keinlagerbuchen");
    s.lagerimmer = an("lagerimmer");
    return s;
}

int lagerbuchungRichtung(int kind, const QDate& belegdatum, const QDate& heute, const LagerbuchungSchalter& s) {
    if (kind == belegart::kProduktionslieferung)
        return 1;
    bool gebucht = false;
    switch (kind) {
    case belegart::kAuftrag: gebucht = s.lagerbuchenangebot; break;
    case belegart::kLieferschein: gebucht = !s.lagerbuchenangebot && !s.lagerbuchenrechnung; break;
    case belegart::kRechnung: gebucht = s.lagerbuchenrechnung; break;
    default: return 0;
    }
    if (!gebucht || s.keinlagerbuchen)
        return 0;
    // With today at 20 January, a document of 30 December is 21 days old and still posts, while
    // one of 10 December is 41 days old and does not. An invalid date never counts as old.
    const bool alt = belegdatum.isValid() && belegdatum.year() != heute.year() && belegdatum.daysTo(heute) > 31;
    return alt && !s.lagerimmer ? 0 : -1;
}

}  // namespace mivo::sales
