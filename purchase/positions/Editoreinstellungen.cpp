/*
 * Reads the global settings, and one workstation setting, into a plain struct of switches; each
 * call reads them afresh.
 */
#include "purchase/positions/Editoreinstellungen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"

namespace mivo::purchase::positions {

Editoreinstellungen editoreinstellungen() {
    Editoreinstellungen e;
    e.kurztextOben = frame::getglobsetting(QStringLiteral("EinkaufKurztextLangtextTauschen"), QStringLiteral("0")).trimmed() == u"1";
    // A missing global value counts as "1", which leaves the choice to the workstation; with "0"
    // the workstation setting has no effect.
    const QString auswahl = frame::getglobsetting(QStringLiteral("nNeueArtikelAuswahl"), QStringLiteral("1")).trimmed();
    e.neueArtikelauswahl =
        auswahl == u"2" || (auswahl == u"1" && frame::getsetting(QStringLiteral("neue_Artikelauswahl"), QStringLiteral("0")).toString().trimmed() == u"1");
    const auto global = [](const char* key) { return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed(); };
    // Any text other than empty or "0" switches this on, unlike its neighbours, which need exactly
    // "1".
    e.artikelnummer = !global("artikelnr").isEmpty() && global("artikelnr") != u"0";
    e.artikelTyp = global("bestellartikel") == u"1" ? 2002 : 2;
    e.produkte = global("produkte") == u"1";
    e.positionsgruppen = global("baumeinkauf") == u"1";
    return e;
}

}  // namespace mivo::purchase::positions
