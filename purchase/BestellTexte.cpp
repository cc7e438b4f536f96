#include "purchase/BestellTexte.h"

#include "frame/core/NichtVerfuegbarImStatus.h"
#include "purchase/BestellArten.h"

#include "frame/core/AppEvents.h"
#include "platform/db/Cursor.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <utility>

namespace mivo::purchase {

namespace S = mivo::fields::bestell;

namespace {

BestellTextQuelle& quelle() {
    static BestellTextQuelle q;
    return q;
}

const hooks::Declaration kHooks("purchase", {{"bestellTextQuelle", [] { return static_cast<bool>(quelle()); }}});

// The flag field of the type code; empty: no block qualifies.
QString flagge(int typ) {
    if (!istBestellTyp(typ))
        return {};
    const char* f = bestellArt(statusVonTyp(typ)).textFlag;
    return f ? QString::fromLatin1(f) : QString();
}

struct TextFeld {
    int art;
    const char* feld;
};
constexpr TextFeld kFelder[] = {{1, S::bes_mvort},    {2, S::bes_mendt},    {8, S::bes_mpreist},
                                {10, S::bes_mpreisb}, {11, S::bes_mgrusst}, {12, S::bes_mglobal},
                                {13, S::bes_mbautxt}, {14, S::bes_msonst1}, {15, S::bes_msonst2}};

}  // namespace

void setBestellTextQuelle(BestellTextQuelle q) { quelle() = std::move(q); }
bool bestellTextQuelleVorhanden() { return static_cast<bool>(quelle()); }

bool bestellTexte(db::Database& database, db::Cursor& bestell, int typ) {
    const QString f = flagge(typ);
    if (!f.isEmpty() && !quelle()) {
        frame::nichtVerfuegbarImStatus("bestellTextQuelle",
                                       QStringLiteral("Die Textbausteine sind noch nicht verfügbar; die Texte bleiben unverändert."));
        return false;
    }
    const qint64 sprache = bestell.value(QString::fromLatin1(S::bes_nsprid)).toInt();
    for (const TextFeld& t : kFelder)
        bestell.setValue(QString::fromLatin1(t.feld), f.isEmpty() ? QString() : quelle()(database, t.art, f, sprache));
    return true;
}

}  // namespace mivo::purchase
