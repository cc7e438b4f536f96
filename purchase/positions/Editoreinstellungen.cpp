#include "purchase/positions/Editoreinstellungen.h"

#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"

namespace mivo::purchase::positions {

Editoreinstellungen editoreinstellungen() {
    Editoreinstellungen e;
    e.kurztextOben = frame::getglobsetting(QStringLiteral("EinkaufKurztextLangtextTauschen"), QStringLiteral("0")).trimmed() == u"1";
    const QString auswahl = frame::getglobsetting(QStringLiteral("nNeueArtikelAuswahl"), QStringLiteral("1")).trimmed();
    e.neueArtikelauswahl =
        auswahl == u"2" || (auswahl == u"1" && frame::getsetting(QStringLiteral("neue_Artikelauswahl"), QStringLiteral("0")).toString().trimmed() == u"1");
    return e;
}

}  // namespace mivo::purchase::positions
