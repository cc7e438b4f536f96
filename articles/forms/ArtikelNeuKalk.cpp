/*
 * Keeps the single, process-wide price hook and guards the call to it: a zero quantity is answered
 * before the hook is looked at, and an unfilled hook yields a message and no value.
 */
#include "articles/forms/ArtikelNeuKalk.h"

#include "articles/ArtikelDienste.h"
#include "frame/dialogs/MessageService.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::articles {

ArtikelPreisDienste& artikelPreisDienste() {
    static ArtikelPreisDienste d;
    return d;
}

namespace {
const hooks::Declaration kHooks("articles::artikelPreisDienste", {MIVO_HOOK(artikelPreisDienste(), neuKalk)});
}  // namespace

std::optional<db::Decimal> artikelNeuKalk(ArtikelSeitenKontext& kontext, const db::Decimal& menge, int staffel) {
    if (menge.isZero())
        return db::Decimal();
    const auto& neuKalk = artikelPreisDienste().neuKalk;
    if (!neuKalk) {
        frame::basemsgbox(nichtVerfuegbar(QStringLiteral("NeuKalk")), frame::ButtonsOk | frame::IconExclamation);
        return std::nullopt;
    }
    // An empty result of the hook is passed on unchanged; the hook has told the user already, so
    // nothing is reported here.
    return neuKalk(kontext, menge, staffel);
}

}  // namespace mivo::articles
